#pragma once
// The questions a DCC offer raises: who offers which file of what size, with Accept, Resume
// (when a shorter file of that name is in the download folder), Save as and Decline; or a
// direct chat with Accept and Decline. Each is its own window, so offers never block the
// chat, and nothing is taken until the user answers.
#include "dcc/Transfers.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QWidget;

class OfferQuestions : public QObject, public TransferObserver {
    Q_OBJECT
  public:
    OfferQuestions(Transfers& transfers, QWidget* owner);
    ~OfferQuestions() override;

    void fileOffered(int id) override;
    void chatOffered(int id) override;
    // The question open now, the newest; null when none.
    QMessageBox* latest() const { return latest_; }

    // The question's text for a file offered.
    static QString fileQuestion(const DccTransfer& transfer, qint64 partialSize);

  private:
    void saveAs(int id);

    Transfers& transfers_;
    QWidget* owner_;
    QPointer<QMessageBox> latest_;
};
