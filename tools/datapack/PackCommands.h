#pragma once

#include "tools/common/CommandLine.h"

// `datapack build PACK OUT_DIR` and `datapack check PACK DIR`: one pair of commands for every data
// pack. Each pack's builder registers itself with a static PackRegistration in its own source
// file, so a new pack never touches the others:
//
//     const DataPack::PackRegistration tolvarin{"tolvarin", BuildTolvarin, CheckTolvarin};
//
// The functions receive the arguments after the pack name (OUT_DIR or DIR first) and return the
// exit status, printing failures with Tool::Fail.
namespace DataPack {

using PackFunction = int (*)(Tool::Args);

struct PackRegistration {
    PackRegistration(const char* name, PackFunction build, PackFunction check);
};

} // namespace DataPack
