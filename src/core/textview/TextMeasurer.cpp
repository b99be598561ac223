/*
 * Fixed-pitch fitting: maxExtent / charWidth characters fit, at most the text's length, and each
 * cumulative extent is one charWidth more than the last.
 */
#include "TextMeasurer.h"

#include <algorithm>

int FixedPitchMeasurer::fit(QStringView text, int maxExtent, std::vector<int>* extents) const {
    // With charWidth 6 and maxExtent 20, 3 characters fit.
    const int fitting =
        maxExtent < 0 ? 0 : int(std::min<qsizetype>(text.size(), maxExtent / charWidth_));
    if (extents) {
        extents->resize(size_t(fitting));
        for (int i = 0; i < fitting; ++i)
            (*extents)[size_t(i)] = (i + 1) * charWidth_;
    }
    return fitting;
}
