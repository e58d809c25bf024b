// "clientlist --find DIR": which files under a folder hold a workstation list.
#pragma once

#include <ostream>
#include <string>

namespace clientlist {

// Prints one line per file that some format recognises, "KIND<TAB>yes|unsure<TAB>PATH", the
// files with a "yes" first (KIND lists every format that gives the file its verdict, joined
// by ","); a line on err now and then tells how far a long search has come. The exit status:
// 0 when some file was found, 1 when none, 2 when DIR is no folder.
int FindSourcesCommand(const std::string& folder, std::ostream& out, std::ostream& err);

} // namespace clientlist
