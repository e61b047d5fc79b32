#pragma once
#include "tests/support/TempDir.h"

namespace storage_test {

// A fresh folder under the system's temp folder, removed with everything in it afterwards.
struct ScratchDir : q14test::TempDir {
    ScratchDir() : q14test::TempDir("storage") {}
};

}  // namespace storage_test
