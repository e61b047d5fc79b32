#pragma once
// Kept for tests that include it by this name: starting the app lives in the test-support library.
#include "tests/support/AppProcess.h"
