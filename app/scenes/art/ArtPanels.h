#pragma once
#include <string>

#include "app/scenes/art/ArtLibrary.h"

namespace Tamsel::Quillo14::art {

// The title screen's panels and their buttons, in the style of the title screen: rounded,
// bright, a darker rim below and a glossy top. Labels are texts laid over the buttons, so one
// picture serves both languages.

// A cream card with a coloured rim, width × height canvas units (drawn at half size).
SpritePtr PanelFrame(int width, int height, unsigned accent);
// A ribbon for a panel's heading, width × 150. Its band's middle lies 5 units above the
// picture's middle; a heading sits kRibbonBandRise above it, which puts the letters (whose
// line box has more room above them than below) on the middle of the band.
inline constexpr float kRibbonBandRise = 12;
SpritePtr PanelRibbon(int width, unsigned color);
// A round button with a white symbol, 200 × 200. Symbols: "gear", "album", "share", "apps",
// "close", "left", "right", "note", "speaker", "info", "send", "copy", "friend", "bird",
// "letter", "camera".
SpritePtr RoundButton(const std::string& symbol, unsigned color);
// A pill for a text button, width × height.
SpritePtr PillButton(int width, int height, unsigned color);
// A switch's track (grey when off, green when on), 200 × 110, and its knob, 100 × 100.
SpritePtr ToggleTrack(bool on);
SpritePtr ToggleKnob();
// A soft white tag that keeps a label readable over the grass, width × height.
SpritePtr LabelTag(int width, int height);
// The soft mat behind the album's picture, 660 × 1140.
SpritePtr PhotoMat();

}  // namespace Tamsel::Quillo14::art
