// Every text the program's own code shows a person, in Chinese, in one table: the reasons
// that follow the readers' fixed prefixes ("连接数据库异常：", "读取数据库文件异常："), the
// driver's own explanations and the command line's error lines. A translator reads and
// changes the texts here and nowhere else.
//
// {1}, {2}, ... stand for the values the program fills in, in the order the note names them;
// a text may put them in any order. What the system or a library says (strerror, Windows'
// FormatMessage, SQLite, libxml2, the JSON parser, the Access driver) is such a value, and is
// shown as it comes, after our words. A short English detail in brackets helps a search.
//
// Not here: the fixed texts that must stay exactly as they are, the prefixes above, Keydone.mdb's
// "Error Database.", "指定的文件内容为空！" and the driver's boxes in ConversionDriver.h.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace clientlist {

// Names every message. An enumerator's numeric value is its row in kMessages, which Say reads by
// casting the id, so a new message goes both here and at the same position in the table, before
// Count. The static_assert after TableFollowsTheNames rejects any build where the two disagree.
enum class Msg {
    // Files and folders
    FileCannotOpen,
    // Like FileCannotOpen, it takes the file and then the system's reason, in that order.
    FileCannotRead,
    FileCannotCreate,
    FileCannotWrite,
    // Takes the list and the system's reason, for when the new list cannot take the earlier one's
    // place.
    FileCannotReplace,
    FileIsAFolder,
    // The driver does not show this text; per the table's note, it shows FolderNotWritable in its
    // place.
    FolderTakesNoFile,
    // Takes the folder and the system's reason with its final stop removed, because the text adds
    // its own stop before a second line of advice.
    FolderNotWritable,
    // Takes the code itself as its one value, and fills the system's-reason value of other
    // messages when Windows has no text for a code.
    SystemErrorCode,
    NoTemporaryFolder,
    // Takes only the system's reason, since the temporary folder itself could not be found.
    CannotCreatePrivateFolder,
    // Takes no value; it is passed as the {2} of CannotCreatePrivateFolder.
    EveryNameTaken,
    // Text and list sizes
    TextNotValidUtf16,
    TextNotValidUtf8,
    Utf16OddLength,
    // Takes no value, and the size limit is part of its wording.
    TextFileTooLarge,
    ListTooLarge,
    IniSectionTooLarge,
    TooManyIniSections,
    // Takes the offending text, for numbers read from several source formats.
    NotAValidInteger,
    // XML
    XmlNotWellFormed,
    // XmlParserError and XmlParserErrorAtLine both take libxml2's message, and the AtLine form
    // takes the line number before it.
    XmlParserError,
    XmlParserErrorAtLine,
    XmlOutOfMemory,
    XmlFileTooLarge,
    XmlNoRootElement,
    XmlEndsInsideElement,
    XmlDocumentTooLarge,
    XmlNodeHasNoAttributes,
    // Takes the element's name, whereas XmlNodeHasNoAttributes above takes the node's kind
    // instead.
    XmlElementHoldsMoreThanText,
    // Per their notes, XmlNoDocument through FgzWrongExtension are shown before the driver's
    // general error, so their texts state only the specific cause.
    XmlNoDocument,
    XmlWrongRoot,
    NmenuWrongVersion,
    FgzWrongExtension,
    // JSON
    JsonNotValid,
    // The two macList texts take no value; the JSON parser's own wording goes only into
    // JsonNotValid.
    JsonNoMacList,
    JsonMacListNotArray,
    // SQLite
    SqliteLocked,
    SqliteFieldNotFound,
    // Takes the source and the system's reason, for the private copy made of a source in
    // write-ahead-log mode.
    SqliteCannotCopy,
    // Access
    AccessFileUnreadable,
    // NotAnAccessDatabase and AccessTruncated take no value, and they tell a foreign file apart
    // from a copy cut short.
    NotAnAccessDatabase,
    AccessTruncated,
    AccessCannotOpen,
    // The Because variants of the open, catalogue and table failures add the driver's message or
    // DriverGaveNoReason; the plain variants take none.
    AccessCannotOpenBecause,
    AccessNoCatalogue,
    AccessNoCatalogueBecause,
    AccessTableNotFound,
    AccessTableUnreadable,
    AccessTableUnreadableBecause,
    // The text puts {2}, the table, before {1}, the column, so callers pass the column first even
    // though a reader meets it second.
    AccessColumnNotInTable,
    AccessColumnNotFound,
    // Takes the table, the rows read and the rows recorded, in that order, while the text shows
    // the recorded count before the read one.
    AccessTableDamagedRows,
    AccessTableDamaged,
    AccessRowUnreadable,
    AccessFieldUnreadable,
    // Takes no value, and fills the driver's-message slot of the Access texts when the driver says
    // nothing.
    DriverGaveNoReason,
    AccessCannotRead,
    AccessDamaged,
    AccessStoppedAnswering,
    // ReaderAlreadyStopped, ReaderEndedEarly, ReaderStoppedOnSignal and the two ReaderExitCode
    // texts describe how the reading process ended, and they fill the {1} of AccessDamaged.
    ReaderAlreadyStopped,
    ReaderEndedEarly,
    // Takes the signal's number and then the system's name for it.
    ReaderStoppedOnSignal,
    ReaderExitCode,
    // Its {2} is one of the Exit texts that follow, each of which its note ties to one exit code.
    ReaderExitCodeMeaning,
    ExitAborted,
    ExitAccessViolation,
    ExitStackOverflow,
    ExitOutOfMemory,
    ExitFailFast,
    // Both broken-reply texts take no value, and they describe replies from the reading process
    // that cannot be used.
    AccessBrokenMessage,
    AccessBrokenRow,
    AccessNoPipe,
    // Takes the program and the system's reason, for a reading program that is missing or refused.
    AccessCannotStart,
    // This text and SqliteLocked both end with advice to stop the old product's service first.
    AccessSourceInUse,
    NoAccessDriver,
    OdbcUnavailable,
    // The command line (after "clientlist: ")
    CliNoSuchFolder,
    // The two recognition texts take the source, and CliCandidatesFollow is appended to them when
    // candidate formats are listed beneath.
    CliNoFormatRecognises,
    CliSeveralFormatsRecognise,
    CliCandidatesFollow,
    CliChooseFormat,
    // Takes the format's number, then its caption.
    CliReadingAs,
    CliOutputDirHint,
    // Takes the reason why the list just saved could not be read.
    CliSummaryFailed,
    // Of the Usage texts, only UsageUnknownOption and UsageOptionNeedsValue take a value; the rest
    // are fixed sentences.
    UsageUnknownOption,
    UsageOptionNeedsValue,
    UsageOneSource,
    UsageIdentifyNeedsSource,
    UsageOutputDirNeedsFolder,
    UsageFormatRequired,
    UsageSourceRequired,
    UsageBadKind,
    // Count stays last, because its value is the number of messages, which TableFollowsTheNames
    // compares with the table's size.
    Count
};

// One row of the table: the id it must carry for its position, the text Say fills, and a note for
// translators that Say does not use.
struct MessageText {
    // Must equal the row's position; see TableFollowsTheNames.
    Msg id;
    std::string_view text; // what a person reads
    std::string_view when; // where it appears, and what each {n} stands for
};

// The rows follow enumeration order, one per Msg. The table is constexpr so that Say can pick a
// text and count its markers at compile time, and moving a row without its enumerator breaks the
// build rather than showing the wrong text.
inline constexpr MessageText kMessages[] = {
    // Files and folders
    {Msg::FileCannotOpen, "无法打开文件“{1}” (cannot open)：{2}",
     "A file cannot be opened for reading: a source, an earlier Client.list. {1} the file, {2} the system's reason."},
    {Msg::FileCannotRead, "无法读取文件“{1}” (cannot read)：{2}",
     "Reading an opened file failed (a disk or network error). {1} the file, {2} the system's reason."},
    {Msg::FileCannotCreate, "无法新建文件“{1}” (cannot create)：{2}",
     "The private copy of an Access source cannot be made (Windows). {1} the copy, {2} the system's reason."},
    {Msg::FileCannotWrite, "无法写入文件“{1}” (cannot write)：{2}",
     "Writing the new Client.list (or a private copy) failed, e.g. the disk is full. {1} the file, {2} the system's "
     "reason."},
    {Msg::FileCannotReplace, "无法替换文件“{1}” (cannot replace)：{2}",
     "The new Client.list cannot take the place of the earlier one (held open by another program, read-only). {1} the "
     "list, {2} the system's reason."},
    {Msg::FileIsAFolder, "无法替换“{1}”：这是一个文件夹 (it is a folder)",
     "Where Client.list should go there is a folder of that name (Windows). {1} the path."},
    {Msg::FolderTakesNoFile, "无法在文件夹“{1}”中新建文件 (cannot create a file)：{2}",
     "A folder takes no new file; the driver then shows FolderNotWritable instead. {1} the folder, {2} the system's "
     "reason."},
    {Msg::FolderNotWritable,
     "不能在文件夹“{1}”中保存 Client.list：{2}。\n请以管理员身份运行本工具，或者把 Client.list 保存到其他文件夹。",
     "The driver's box (caption 错误) when the list's folder takes no new file. {1} the folder, {2} the system's "
     "reason without its final stop."},
    {Msg::SystemErrorCode, "系统错误代码 {1}",
     "Windows has no text for an error code; stands where the system's reason would. {1} the code."},
    {Msg::NoTemporaryFolder, "找不到存放临时文件的文件夹 (no folder for temporary files)：{1}",
     "A private copy (SQLite in write-ahead-log mode, Access on Windows) needs the temporary folder. {1} the system's "
     "reason."},
    {Msg::CannotCreatePrivateFolder, "无法在文件夹“{1}”中新建临时文件夹 (cannot create a folder)：{2}",
     "The folder for a private copy cannot be made. {1} the temporary folder, {2} the system's reason or "
     "EveryNameTaken."},
    {Msg::EveryNameTaken, "试过的名称都已被占用 (every name tried exists)",
     "The reason in CannotCreatePrivateFolder when a hundred names were all taken."},

    // Text and list sizes
    {Msg::TextNotValidUtf16, "文本中有无效的 UTF-16 字符 (the text is not valid in its encoding)",
     "An earlier Client.list in UTF-16 holds a broken surrogate pair."},
    {Msg::TextNotValidUtf8, "文本不是有效的 UTF-8 编码 (the text is not valid UTF-8)",
     "An earlier Client.list marked as UTF-8 holds bytes that are not UTF-8."},
    {Msg::Utf16OddLength, "UTF-16 文本的字节数是奇数 (odd number of bytes)",
     "An earlier Client.list marked as UTF-16 ends in half a character."},
    {Msg::TextFileTooLarge, "文本文件太大，超过 4 GiB (the text file is too large)",
     "A text or JSON source of 4 GiB or more."},
    {Msg::ListTooLarge, "Client.list 会超过 4 GiB，无法保存 (Client.list would exceed 4 GiB)",
     "The workstations read would make a list of 4 GiB or more."},
    {Msg::IniSectionTooLarge, "INI 文件中有一节超过 4 GiB (section too large)",
     "An INI source with a section of 4 GiB or more."},
    {Msg::TooManyIniSections, "INI 文件中的节太多 (too many INI sections)",
     "An INI source with about four thousand million sections."},
    {Msg::NotAValidInteger, "“{1}”不是有效的整数 (not a valid integer value)",
     "A number the source must hold is text (LHDS game.db, Keydone.mdb workstation numbers, i8.xml). {1} the text."},

    // XML
    {Msg::XmlNotWellFormed, "文件不是格式正确的 XML (not well-formed XML)",
     "The XML parser failed without saying why."},
    {Msg::XmlParserError, "XML 格式错误 (not well-formed XML)：{1}",
     "The XML parser's complaint without a line number. {1} libxml2's own message."},
    {Msg::XmlParserErrorAtLine, "XML 格式错误，在第 {1} 行 (not well-formed XML)：{2}",
     "The XML parser's complaint, e.g. for a file cut short. {1} the line, {2} libxml2's own message."},
    {Msg::XmlOutOfMemory, "内存不足，无法读取 XML 文件 (out of memory)", "The XML parser cannot be created."},
    {Msg::XmlFileTooLarge, "文件太大，无法作为 XML 文档读取 (too large for an XML document)",
     "An XML source of 2 GiB or more read in one piece."},
    {Msg::XmlNoRootElement, "文件中没有根元素 (no root element)",
     "An XML source with a declaration or comments but no element."},
    {Msg::XmlEndsInsideElement, "文件在一个元素中间就结束了 (the file ends inside an element)",
     "An XML source that stops before an element is closed."},
    {Msg::XmlDocumentTooLarge, "XML 文档太大 (the document is too large)",
     "An XML source whose text or nodes pass four thousand million."},
    {Msg::XmlNodeHasNoAttributes, "{1} 节点不是元素，没有属性 (node has no attributes)",
     "A comment, text or processing instruction stands where a workstation element should. {1} its kind, e.g. "
     "#comment."},
    {Msg::XmlElementHoldsMoreThanText, "元素“{1}”中除了文字还有其他内容 (element holds more than text)",
     "An element whose value is read holds elements of its own. {1} the element."},
    {Msg::XmlNoDocument, "文件中没有 XML 文档 (no XML document)",
     "The chosen XML source is empty or blank; the driver's general error follows."},
    {Msg::XmlWrongRoot, "根元素是“{1}”，不是“{2}” (wrong root element)",
     "The XML source is of another kind; the driver's general error follows. {1} the root found, {2} the one "
     "expected."},
    {Msg::NmenuWrongVersion, "nmenu.xml 的版本是“{1}”，不是 1.0 (unsupported version)",
     "nmenu.xml of another version; the driver's general error follows. {1} its Version attribute."},
    {Msg::FgzWrongExtension, "方格子的数据来源是 nmenu.xml 或 nmenu.db，不能读取“{1}”文件 (wrong extension)",
     "A file of another extension chosen as 方格子; the driver's general error follows. {1} the extension."},

    // JSON
    {Msg::JsonNotValid, "文件内容不是有效的 JSON (not valid JSON)：{1}",
     "A JSON list (新版信佑 *.txt, 顺无盘 *.clt) that does not parse. {1} the JSON parser's own message."},
    {Msg::JsonNoMacList, "文件中没有 macList (no macList)", "A JSON list without a macList member."},
    {Msg::JsonMacListNotArray, "macList 不是数组 (macList is not an array)", "A JSON list whose macList is an object."},

    // SQLite. The engine's own errors (no such table, not a database, ...) are its message alone.
    {Msg::SqliteLocked, "数据库正被另一个程序写入 ({1})：已等待数秒仍未写完，请先停止旧产品的服务再试",
     "Another program (the old product's service) kept the SQLite source locked for seconds. {1} SQLite's message."},
    {Msg::SqliteFieldNotFound, "找不到字段“{1}” (field not found)",
     "A SQLite source's table lacks a column a reader asks for by name. {1} the column."},
    {Msg::SqliteCannotCopy, "无法复制“{1}”以便读取 (cannot copy)：{2}",
     "The private copy of a SQLite source in write-ahead-log mode cannot be made. {1} the source, {2} the system's "
     "reason."},

    // Access
    {Msg::AccessFileUnreadable, "无法读取该文件 (the file cannot be read)",
     "An Access source cannot be opened or read at all."},
    {Msg::NotAnAccessDatabase, "文件不是 Access 数据库 (not an Access database)",
     "The chosen Access source is some other file."},
    {Msg::AccessTruncated, "Access 数据库文件不完整 (truncated)",
     "An Access source shorter than its first pages, e.g. a copy cut short."},
    {Msg::AccessCannotOpen, "无法打开 Access 数据库 (the Access database cannot be opened)",
     "The Access engine refuses the file (Linux)."},
    {Msg::AccessCannotOpenBecause, "无法打开 Access 数据库 (the Access database cannot be opened)：{1}",
     "The Access driver refuses the file (Windows). {1} the driver's message or DriverGaveNoReason."},
    {Msg::AccessNoCatalogue, "无法读取 Access 数据库的表目录 (no readable catalogue)",
     "The list of tables of an Access source is damaged (Linux)."},
    {Msg::AccessNoCatalogueBecause, "无法读取 Access 数据库的表目录 (no readable catalogue)：{1}",
     "The Access driver cannot list the tables (Windows). {1} the driver's message or DriverGaveNoReason."},
    {Msg::AccessTableNotFound, "找不到表“{1}” (table not found)",
     "The Access source lacks the format's table (another format chosen). {1} the table."},
    {Msg::AccessTableUnreadable, "无法读取表“{1}” (table cannot be read)",
     "The definition of the table is damaged (Linux). {1} the table."},
    {Msg::AccessTableUnreadableBecause, "无法读取表“{1}” (table cannot be read)：{2}",
     "The Access driver cannot read the table (Windows). {1} the table, {2} the driver's message or "
     "DriverGaveNoReason."},
    {Msg::AccessColumnNotInTable, "表“{2}”中没有列“{1}” (column not found)",
     "The table lacks a column the format needs. {1} the column, {2} the table."},
    {Msg::AccessColumnNotFound, "找不到列“{1}” (column not found)",
     "A reader asks a row for a column the query did not return. {1} the column."},
    {Msg::AccessTableDamagedRows, "表“{1}”已损坏 (damaged)：记录了 {3} 行，只能读出 {2} 行",
     "The table's pages end before its rows do (Linux). {1} the table, {2} the rows read, {3} the rows it records."},
    {Msg::AccessTableDamaged, "表“{1}”已损坏 (damaged)：{2}",
     "The Access driver fails on a row (Windows). {1} the table, {2} the driver's message, AccessRowUnreadable or "
     "AccessFieldUnreadable."},
    {Msg::AccessRowUnreadable, "有一行无法读取 (a row cannot be read)",
     "The reason in AccessTableDamaged when the driver gives none for a row."},
    {Msg::AccessFieldUnreadable, "有一个字段无法读取 (a field cannot be read)",
     "The reason in AccessTableDamaged when the driver gives none for a field."},
    {Msg::DriverGaveNoReason, "驱动程序没有说明原因 (no reason given)",
     "Stands for the Access driver's message when it gives none."},
    {Msg::AccessCannotRead, "无法读取 Access 数据库 (the Access database cannot be read)：{1}",
     "The reading process cannot be started or stopped working. {1} what happened (a message below, or the system's "
     "reason)."},
    {Msg::AccessDamaged, "Access 数据库已损坏 (the Access database is damaged)：{1}",
     "The reading process ended while reading the file, e.g. it crashed on a damaged file. {1} how it ended."},
    {Msg::AccessStoppedAnswering, "读取进程没有响应 (stopped answering)",
     "The reason in AccessCannotRead when the reading process hangs and is ended."},
    {Msg::ReaderAlreadyStopped, "读取进程已经结束 (it had already stopped)",
     "How the reading process ended: it was gone before it was asked."},
    {Msg::ReaderEndedEarly, "读取进程提前结束 (it ended early)",
     "How the reading process ended: without a known cause."},
    {Msg::ReaderStoppedOnSignal, "读取进程因信号 {1} 而终止 ({2})",
     "How the reading process ended (Linux). {1} the signal's number, {2} the system's name for it."},
    {Msg::ReaderExitCode, "读取进程异常结束，退出代码 {1}",
     "How the reading process ended (Windows). {1} its exit code."},
    {Msg::ReaderExitCodeMeaning, "读取进程异常结束，退出代码 {1}：{2}",
     "How the reading process ended (Windows), for a known code. {1} its exit code, {2} one of the Exit texts below."},
    {Msg::ExitAborted, "程序中止 (aborted)", "Exit code 3."},
    {Msg::ExitAccessViolation, "内存访问冲突 (access violation)", "Exit code 0xC0000005."},
    {Msg::ExitStackOverflow, "栈溢出 (stack overflow)", "Exit code 0xC00000FD."},
    {Msg::ExitOutOfMemory, "内存不足 (out of memory)", "Exit code 0xC0000017, e.g. at the memory limit."},
    {Msg::ExitFailFast, "程序被强制结束 (fail fast)", "Exit code 0xC0000409."},
    {Msg::AccessBrokenMessage, "Access 读取进程发来的消息不完整 (broken message)",
     "The reading process answered with something unreadable, e.g. clientlist-access.exe of another version."},
    {Msg::AccessBrokenRow, "Access 读取进程发来的数据行不完整 (broken row)",
     "As AccessBrokenMessage, for a row with the wrong number of fields."},
    {Msg::AccessNoPipe, "无法建立与读取进程之间的管道 (no pipe to the reading process)：{1}",
     "The reason in AccessCannotRead (Windows). {1} the system's reason."},
    {Msg::AccessCannotStart, "无法启动“{1}” (cannot start)：{2}",
     "The reason in AccessCannotRead when clientlist-access.exe is missing or refused (Windows). {1} the program, {2} "
     "the system's reason."},
    {Msg::AccessSourceInUse, "文件正被另一个程序占用 (the file is in use by another program)：请先停止旧产品的服务再试",
     "Another program holds the Access source without letting it be read (Windows)."},
    {Msg::NoAccessDriver,
     "没有安装 Access 数据库驱动 (no Microsoft Access ODBC driver is installed)：请从微软网站下载并安装 32 "
     "位的“Microsoft Access Database Engine 2016 Redistributable”，然后再试",
     "Windows has no Access driver for 32-bit programs."},
    {Msg::OdbcUnavailable, "本机无法使用 ODBC (ODBC cannot be used on this machine)",
     "ODBC itself does not start (Windows)."},

    // The command line, after "clientlist: "
    {Msg::CliNoSuchFolder, "文件夹不存在 (no such folder)：{1}",
     "--output-dir names no folder. {1} the folder as typed."},
    {Msg::CliNoFormatRecognises, "没有一种格式能识别“{1}” (no format recognises the file)",
     "--format auto found no format. {1} the source."},
    {Msg::CliSeveralFormatsRecognise, "有不止一种格式能识别“{1}” (more than one format recognises the file)",
     "--format auto found several formats. {1} the source."},
    {Msg::CliCandidatesFollow, "，可能的格式如下：",
     "Ends the two lines above when the formats that might fit are listed under them."},
    {Msg::CliChooseFormat, "请用 --format KIND 指定其中一种格式", "After the lines above."},
    {Msg::CliReadingAs, "按格式 {1} {2} 读取",
     "--format auto found one format (printed as information). {1} its number, {2} its caption."},
    {Msg::CliOutputDirHint, "可以用 --output-dir DIR 把 Client.list 保存到其他文件夹",
     "After FolderNotWritable on the command line."},
    {Msg::CliSummaryFailed, "无法检查已保存的列表 (the saved list cannot be checked)：{1}",
     "--summary cannot read the list just saved. {1} why."},
    {Msg::UsageUnknownOption, "未知的选项 (unknown option)：{1}",
     "A word starting with - that is no option. {1} the word. The usage text follows."},
    {Msg::UsageOptionNeedsValue, "{1} 后面需要一个值 (needs a value)",
     "An option that takes a value ends the command line. {1} the option."},
    {Msg::UsageOneSource, "只能给出一个 SOURCE (only one SOURCE may be given)",
     "Two source files on one command line."},
    {Msg::UsageIdentifyNeedsSource, "--identify 后面需要给出 SOURCE", "--identify without a file."},
    {Msg::UsageOutputDirNeedsFolder, "--output-dir 后面需要给出文件夹", "--output-dir with an empty value."},
    {Msg::UsageFormatRequired, "必须给出 --format KIND", "A conversion without --format."},
    {Msg::UsageSourceRequired, "必须给出 SOURCE", "A conversion without a source file."},
    {Msg::UsageBadKind, "KIND 必须是 1 到 29 的格式编号或 auto（见 --list-formats）", "--format with anything else."},
};

// How many values the text takes: the highest n of its "{n}"; -1 when one below it is missing.
constexpr int PlaceholderCount(std::string_view text) {
    // Indexed by digit; slot 0 stays unused because only {1} to {9} count as markers.
    bool seen[10] = {};
    int highest = 0;
    // The loop ends when fewer than three characters remain, which is the length of one marker.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        // {0}, {10} and a lone brace are not markers here. This matches FillPlaceholders, which
        // copies them as text.
        if (text[i] != '{' || text[i + 1] < '1' || text[i + 1] > '9' || text[i + 2] != '}') continue;
        const int n = text[i + 1] - '0';
        seen[n] = true;
        // A marker seen twice counts once, so a text using {1} in two places takes one value.
        if (n > highest) highest = n;
    }
    // Example: "{1} and {3}" has a highest of 3 but no {2}, so it gives -1, which no number of
    // values in Say can match. AccessTableDamagedRows, with {1}, {3} and {2}, gives 3.
    for (int n = 1; n <= highest; ++n)
        if (!seen[n]) return -1;
    // A text with no marker gives 0.
    return highest;
}

// Holds when the table has exactly Count rows and row i carries the enumerator whose value is i. A
// missing, extra or duplicated row shifts the ids after it, so the check fails.
constexpr bool TableFollowsTheNames() {
    if (std::size(kMessages) != static_cast<size_t>(Msg::Count)) return false;
    for (size_t i = 0; i < std::size(kMessages); ++i)
        if (kMessages[i].id != static_cast<Msg>(i)) return false;
    return true;
}
// Evaluated by the compiler, so a table out of step with the enumeration stops the build.
static_assert(TableFollowsTheNames(), "kMessages holds every Msg once, in the order of the enumeration");

// The text with each {n} replaced by the n-th value.
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values);

// The message, with its values: Say<Msg::FileCannotOpen>(path, reason).
template <Msg id, typename... Values>
std::string Say(const Values&... values) {
    // The id is a template argument, so the text is chosen at compile time and the check below can
    // see it.
    constexpr std::string_view text = kMessages[static_cast<size_t>(id)].text;
    // Example: Say<Msg::FileCannotOpen>(path) alone does not compile, because that text has {1}
    // and {2} and needs two values.
    static_assert(PlaceholderCount(text) == sizeof...(Values), "the message takes another number of values");
    // Each value must convert to std::string_view, so numbers are turned into text first. The
    // views refer to the caller's arguments, which live until the full expression ends, after
    // FillPlaceholders has copied them.
    return FillPlaceholders(text, {std::string_view(values)...});
}

} // namespace clientlist
