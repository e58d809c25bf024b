// A folder the operator may not write, as Windows makes one: an entry in its access list that
// denies everyone adding files or folders to it. Wine keeps access lists but does not enforce
// them, so there the folder still takes files and the tests that need one say so and skip.
#include "TestSupport.h"
#include "WideText.h"

#include <windows.h>

#include <aclapi.h>

namespace clientlist::test {

namespace {

bool TakesNewFile(const std::wstring& folder) {
    const std::wstring trial = folder + L"\\.read-only-trial";
    HANDLE file = CreateFileW(trial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    DeleteFileW(trial.c_str());
    return true;
}

} // namespace

struct ReadOnlyFolder::Saved {
    PSECURITY_DESCRIPTOR descriptor = nullptr; // owns the earlier access list
    PACL earlier = nullptr;
    bool changed = false;
};

ReadOnlyFolder::ReadOnlyFolder(const std::string& folder) : folder_(folder), saved_(new Saved) {
    std::wstring path = windows::Wide(folder);
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              &saved_->earlier, nullptr, &saved_->descriptor) != ERROR_SUCCESS) {
        whyNot_ = "the folder's access list cannot be read";
        return;
    }
    BYTE everyone[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof everyone;
    CreateWellKnownSid(WinWorldSid, nullptr, everyone, &size);
    EXPLICIT_ACCESSW deny{};
    deny.grfAccessPermissions = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY;
    deny.grfAccessMode = DENY_ACCESS;
    deny.grfInheritance = NO_INHERITANCE;
    deny.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    deny.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    deny.Trustee.ptstrName = reinterpret_cast<LPWSTR>(everyone);
    PACL denying = nullptr;
    if (SetEntriesInAclW(1, &deny, saved_->earlier, &denying) != ERROR_SUCCESS ||
        SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, denying,
                              nullptr) != ERROR_SUCCESS) {
        whyNot_ = "the folder's access list cannot be changed";
    } else {
        saved_->changed = true;
        if (TakesNewFile(path))
            whyNot_ = "this Windows does not enforce folder access lists (Wine keeps but ignores them)";
    }
    LocalFree(denying);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (saved_->changed) {
        std::wstring path = windows::Wide(folder_);
        SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, saved_->earlier,
                              nullptr);
    }
    LocalFree(saved_->descriptor);
    delete saved_;
}

} // namespace clientlist::test
