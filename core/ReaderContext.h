// The state a reader works with: where its list goes, the host's network values it fills in
// where a source has none, and the user interface it reports to. The dialog and the command
// line each own one for the whole run.
#pragma once

#include "ClientListWriter.h"
#include "HostNetworkDefaults.h"
#include "UserInterface.h"

#include <string>

namespace clientlist {

class ReaderContext {
  public:
    explicit ReaderContext(UserInterface& ui) : ui_(ui) {}

    void SetHostDefaults(const HostNetworkDefaults& host) {
        GateWay = host.gateway;
        SubNetMask = host.subnetMask;
        ServerDns = host.dns;
    }

    // The first steps every reader takes: open the writer for the source at path (loading an
    // earlier "Client.list" where the list goes), and empty it unless the reader merges.
    ClientListWriter BeginConversion(const std::string& path, bool clear = true);

    // A workstation whose mask, gateway and DNS are the host's.
    ClientRecord WithHostValues(std::string mac, std::string ip, std::string computer) const {
        return {std::move(mac), std::move(ip), std::move(computer), SubNetMask, GateWay, ServerDns};
    }

    // Saves the writer; the driver reports completion only after this succeeded, naming the
    // list the writer saved.
    void Save(ClientListWriter& writer);

    // The reader's own error message: the fixed prefix followed by the error's text.
    void ShowReaderError(const std::string& prefix, const std::string& detail);
    // A message box the reader shows itself (with a caption and an icon).
    void ShowReaderMessageBox(const std::string& text, const std::string& caption, MessageIcon icon);

    UserInterface& ui() { return ui_; }

    // Reset by the driver before each reader runs, with the folder the list goes to ("": the
    // source's own folder).
    void ResetConversionState(std::string outputFolder = {}) {
        outputFolder_ = std::move(outputFolder);
        savedList_.clear();
        readerMessages_ = 0;
    }
    bool Saved() const { return !savedList_.empty(); }
    // The path of the "Client.list" saved by this conversion, as its writer named it.
    const std::string& SavedList() const { return savedList_; }
    int ReaderMessages() const { return readerMessages_; }

    // The dialog's fields, under the names the readers' descriptions use (kept from the dialog
    // this one replaces):
    std::string FDataBase;                    // the source of the last conversion, set by the driver
    std::string GateWay;                      // the host's gateway, "" when none was found
    std::string SubNetMask = "255.255.255.0"; // the host's mask, or this default
    std::string ServerDns;                    // the host's one or two DNS servers joined by ","

  private:
    UserInterface& ui_;
    std::string outputFolder_;
    std::string savedList_;
    int readerMessages_ = 0;
};

} // namespace clientlist
