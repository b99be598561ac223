#pragma once
// Nick colours: each nick is drawn in a palette colour picked by a stable hash of its folded
// name, so it keeps its colour in every conversation and every run of the program. The
// palettes' colours are made readable on the background they are drawn on: each keeps its
// hue and is darkened (light backgrounds) or lightened (dark ones) until it reaches
// ReadableContrast.
#include "conversations/CaseMapping.h"

#include <QStringView>
#include <vector>

// The setting "nickcolours": 0 off, 1 the standard palette, 2 the colour-blind safe one.
enum class NickColouring { Off = 0, Standard = 1, ColourBlindSafe = 2 };
// The colouring a stored setting value means; absent (-1) or unknown values mean Standard.
NickColouring nickColouringOf(int settingValue);

// FNV-1a over the UTF-16 units of an already folded name: the same on every run and machine.
quint32 nickHash(QStringView foldedName);

// The palette's colours (0xBBGGRR) made readable on background; empty for Off.
std::vector<quint32> readableNickPalette(NickColouring colouring, quint32 background);

// One palette made for one background.
class NickColours {
  public:
    void configure(NickColouring colouring, quint32 background);
    bool enabled() const { return !palette_.empty(); }
    // The colour of a nick as the server compares names; only when enabled.
    quint32 colourOf(QStringView nick, CaseMapping mapping) const;

  private:
    std::vector<quint32> palette_;
};
