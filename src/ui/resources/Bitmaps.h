#pragma once
// The program's numbered bitmaps, painted on demand. Where the original pictures used a
// colour key (black or white meaning "transparent"), these are drawn with real alpha.
#include <QPixmap>

enum BitmapId : int {
    BmpYes = 502,           // 16 x 16 light tick on a green square
    BmpNo = 503,            // 16 x 16 light cross on an orange square
    BmpTitle = 504,         // 240 x 151 title picture of the splash and about box
    BmpTabCurrent = 5201,   // glossy yellow rounded square
    BmpButtonFrame = 5202,  // glossy orange rounded square
    BmpTabOther = 5203,     // glossy grey rounded square
    BmpSplitter = 5204,     // black bar with an arrow to each side
    BmpSplitterDown = 5205, // the same in yellow, while pressed
    BmpGrow = 5206,         // four arrows pointing outwards
    BmpGrowDown = 5207,
    BmpShrink = 5208, // four arrows pointing inwards
    BmpShrinkDown = 5209,
};

// The bitmap with that number, drawn for a screen of the given device pixel ratio; a null
// pixmap for a number the program does not have.
QPixmap loadBitmap(int id, qreal scale = 1.0);
