// The download of a release's package into the update folder: streamed to
// a partial file while it is hashed, its signature checked against the
// release key, and only then given its final name.
#pragma once
#include <string>

#include "update/update_build.h"
#include "update/update_release.h"

struct UpdateFiles {
    std::wstring package;    // <update folder>\package.zip, present only once verified
    std::wstring signature;  // beside it with ".sig" added, for the script's own check
    std::wstring partial;    // the package while it comes in
};

UpdateFiles update_files_in(const std::wstring& update_folder);

// True when the package is verified and lies at files.package with its
// signature beside it. Otherwise `failure` says why, and none of the three
// files is left (nor an older package).
bool update_download_package(const UpdateRelease& release, const UpdatePublicKey& key, const UpdateFiles& files,
                             std::string& failure);
