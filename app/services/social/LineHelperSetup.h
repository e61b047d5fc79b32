#pragma once

namespace Tamsel::Quillo14 {
class BuildConfig;
}

namespace Tamsel::Helper::Line {

// Defines the desktop stand-in of the maker's social-links helper with the build's addresses.
// Call before the title scene can reach it.
void DefineLineHelper(const Tamsel::Quillo14::BuildConfig& config);

}  // namespace Tamsel::Helper::Line
