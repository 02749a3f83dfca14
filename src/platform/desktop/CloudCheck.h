#pragma once
// A check of a cloud location, step by step, as `tovrel --check-cloud` prints it and as the sign-in
// dialog runs it before it accepts a location: sign in, list the profiles, write a small file, read it
// back, remove it. Each step says in plain words how it went; the check stops at the first that fails.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/desktop/CloudLocation.h"

namespace tv::desktop {

struct CheckStep {
    std::string what;     // "sign in", "list", "write", "read back", "remove"
    bool ok = false;
    std::string message;  // what went wrong (no secret in it)
};

// The steps run, the last one the first that failed (if any). `profile` names the folder written in.
std::vector<CheckStep> checkCloudLocation(CloudLocation& location, const std::string& profile);
// Whether every step worked; `why` gets the failed step's words.
bool checkPassed(const std::vector<CheckStep>& steps, std::string* why = nullptr);

// `tovrel --check-cloud`: checks the location kept in DATA_DIR/cloud.json, its password from the keyring
// or asked, and prints each step to `out`. Returns the program's exit code: 0 when every step worked.
int checkCloudCommand(const std::string& dataDir, std::ostream& out);

// The password, asked on the terminal without echo; from standard input, one line, when that is no
// terminal (a script); nothing at the end of the input.
std::optional<std::string> askPassword(const std::string& prompt);

}  // namespace tv::desktop
