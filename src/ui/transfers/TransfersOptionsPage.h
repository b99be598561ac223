#pragma once
// Options > Transfers: where received files go, the largest file taken, the nicks whose
// offers are taken without asking, the address and ports offered to peers, passive offers,
// and how long a silent transfer may wait before it is stopped.
#include "dcc/Transfers.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QSpinBox;

class TransfersOptionsPage : public QWidget {
    Q_OBJECT
  public:
    explicit TransfersOptionsPage(const Settings& settings, QWidget* parent = nullptr);
    // What the controls hold now.
    DccSettings values() const;
    void store(Settings& settings) const;
    void chooseFolder();

  private:
    QLineEdit* folder_ = nullptr;
    QSpinBox* maxSize_ = nullptr;
    QLineEdit* autoAccept_ = nullptr;
    QLineEdit* ownAddress_ = nullptr;
    QLineEdit* ports_ = nullptr;
    QCheckBox* passive_ = nullptr;
    QSpinBox* stall_ = nullptr;
};
