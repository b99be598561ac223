#pragma once
// What the input line needs of the input box: the main window's box implements it.
#include <QString>

class InputBox {
  public:
    virtual ~InputBox() = default;
    // The text typed in the field; the field is left empty.
    virtual QString takeText() = 0;
    // Files a line at the end of the input history (the box makes room for its list when
    // the first line arrives).
    virtual void addHistory(const QString& line) = 0;
};
