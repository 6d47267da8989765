#pragma once

#include "core/base/IniKey.h"

// Setup.ini keys of the main window's layout and place.
namespace tarvel::keys {

// [Layout]
// Read into both the pinned flag and the always-on-top state.
inline constexpr IniKey<bool> kAlwaysOnTop{u"Layout", u"AlwaysOnTop", true};
// Whether the page tabs are shown (not the tool bar, whatever the name says).
// Read as "ShowToolbar" and written as "ShowToolBar": the same key, as names
// match without regard to case, but a write respells it.
inline constexpr IniKey<bool> kShowPageTitles{u"Layout", u"ShowToolbar", true};
inline constexpr IniKey<bool> kShowPageTitlesWritten{u"Layout", u"ShowToolBar", true};
// Written from the page tabs too and never read.
inline constexpr IniKey<bool> kShowTitle{u"Layout", u"ShowTitle", true};
inline constexpr IniKey<bool> kShowMiniWin{u"Layout", u"ShowMiniWin", false};
inline constexpr IniKey<bool> kShowMenu{u"Layout", u"ShowMenu", true};
// The outlook bar.
inline constexpr IniKey<bool> kShowShortBar{u"Layout", u"ShowShortBar", true};
inline constexpr IniKey<bool> kShowStatusBar{u"Layout", u"ShowStatusBar", true};
// 0 normal, 1 minimised, 2 maximised; any other value leaves the state alone.
inline constexpr IniKey<int> kWindowsState{u"Layout", u"WindowsState", 0};
// The page opened at start-up, by the main window's own numbering.
inline constexpr IniKey<int> kActiveMainPanel{u"Layout", u"ActiveMainPanel", 1};

// [Position]
// Size defaults are a tall window: 600 wide, 800 high.
inline constexpr IniKey<int> kHeight{u"Position", u"Height", 800};
inline constexpr IniKey<int> kWidth{u"Position", u"Width", 600};
inline constexpr IniKey<int> kLeft{u"Position", u"Left", 200};
inline constexpr IniKey<int> kTop{u"Position", u"Top", 0};
// Height of the control strip under the display while the mouse is over it;
// shares its name with the display's colour in [Color]. Never written.
inline constexpr IniKey<int> kControlStripHeight{u"Position", u"DisplayScreen", 16};
// Screen edge the mini window docks to: 0 none, 1 bottom, 2 client,
// 3 custom, 4 left, 5 right, 6 top.
inline constexpr IniKey<int> kAlign{u"Position", u"Align", 0};

// [Color]: colours stored as red + 256 * green + 65536 * blue
// (core/base/StoredColor.h). The five of the word display are also written
// at exit from what the display shows.
inline constexpr IniKey<int> kColorDisplayScreen{u"Color", u"DisplayScreen", 16777215};
inline constexpr IniKey<int> kColorDisplayControl{u"Color", u"DisplayControl", 0};
inline constexpr IniKey<int> kColorStandWinEnu{u"Color", u"StandWinEnu", 0};
inline constexpr IniKey<int> kColorStandWinYinbiao{u"Color", u"StandWinYinbiao", 0};
inline constexpr IniKey<int> kColorStandWinShiyi{u"Color", u"StandWinShiyi", 0};
// The mini window: its panel (always the top bar's colour when written), its
// two bars and its three texts.
inline constexpr IniKey<int> kColorMiniWin{u"Color", u"MiniWin", 14746231};
inline constexpr IniKey<int> kColorMiniWinBar1{u"Color", u"MiniWinBar1", 14746231};
inline constexpr IniKey<int> kColorMiniWinBar2{u"Color", u"MiniWinBar2", 14746231};
inline constexpr IniKey<int> kColorMiniWinEnu{u"Color", u"MiniWinEnu", 16777215};
inline constexpr IniKey<int> kColorMiniWinYinBiao{u"Color", u"MiniWinYinBiao", 16777215};
inline constexpr IniKey<int> kColorMiniWinShiYi{u"Color", u"MiniWinShiYi", 16777215};

// [Font] of the mini window's texts (the word display's are with the study
// keys). An empty name leaves the font as designed; sizes in points.
inline constexpr IniKey<QString> kMiniEnuFontName{u"Font", u"MiniWinEnuFontName", u""};
inline constexpr IniKey<QString> kMiniYinBiaoFontName{u"Font", u"MiniWinYinBiaoFontName", u""};
inline constexpr IniKey<QString> kMiniShiyiFontName{u"Font", u"MiniWinShiyiFontName", u""};
inline constexpr IniKey<int> kMiniEnuFontSize{u"Font", u"MiniWinEnuFontSize", 10};
inline constexpr IniKey<int> kMiniYinBiaoFontSize{u"Font", u"MiniWinYinBiaoFontSize", 8};
inline constexpr IniKey<int> kMiniShiyiFontSize{u"Font", u"MiniWinShiyiFontSize", 10};

} // namespace tarvel::keys

