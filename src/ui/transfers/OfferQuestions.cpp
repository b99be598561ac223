/*
 * Asks the user about each file or chat offer that Transfers reports to this observer, in a
 * non-modal message box per offer that deletes itself when closed. The button clicked is handed
 * back to Transfers with the offer's id, as accept, resume, accept under a chosen name, or
 * decline; Save as goes through a file dialog first. fileQuestion builds the box text from the
 * transfer and the size of any partial file already in the download folder.
 */
#include "OfferQuestions.h"

#include "dcc/DownloadFolder.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

OfferQuestions::OfferQuestions(Transfers& transfers, QWidget* owner)
    : QObject(owner), transfers_(transfers), owner_(owner) {
    transfers_.addObserver(this);
}

OfferQuestions::~OfferQuestions() {
    transfers_.removeObserver(this);
}

QString OfferQuestions::fileQuestion(const DccTransfer& t, qint64 partialSize) {
    // The three-string arg fills %1 to %3, then the byte count fills %4, so the size is shown both
    // as the locale formats it and exactly.
    QString text =
        tr("%1 offers you the file \"%2\" (%3, %4 bytes).")
            .arg(t.nick(), sanitisedFileName(t.fileName()), QLocale().formattedDataSize(t.size()))
            .arg(t.size());
    // The partial file is mentioned only when it is non-empty and shorter than the offer;
    // fileOffered uses the same test to add the Resume button.
    if (partialSize > 0 && partialSize < t.size())
        text += QLatin1Char('\n') +
                tr("The download folder already holds %1 bytes of it; Resume goes on from there.")
                    .arg(partialSize);
    if (t.warnPrivateAddress)
        text += QLatin1Char('\n') +
                tr("Warning: the offer names %1, an address on a private network. Accept only if "
                   "you know %2 is on your network.")
                    .arg(t.request.address.toString(), t.nick());
    return text;
}

void OfferQuestions::fileOffered(int id) {
    const DccTransfer* t = transfers_.transfer(id);
    if (!t) return;
    const qint64 partial = transfers_.partialFileSize(id);
    auto* box = new QMessageBox(QMessageBox::Question, tr("File offered"),
                                fileQuestion(*t, partial), QMessageBox::NoButton, owner_);
    box->setTextFormat(Qt::PlainText); // a peer's file name is never markup
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    QPushButton* accept = box->addButton(tr("&Accept"), QMessageBox::AcceptRole);
    QPushButton* resume = partial > 0 && partial < t->size()
                              ? box->addButton(tr("&Resume"), QMessageBox::AcceptRole)
                              : nullptr;
    QPushButton* saveAs = box->addButton(tr("&Save as..."), QMessageBox::ActionRole);
    QPushButton* decline = box->addButton(tr("&Decline"), QMessageBox::RejectRole);
    // When Resume is present it becomes the default button, so Enter continues the partial
    // download.
    box->setDefaultButton(resume ? resume : accept);
    box->setEscapeButton(decline);
    // The captured button pointers stay valid while the box lives, since the box owns its buttons;
    // any click other than Accept, Resume or Save as, Decline included, declines the offer.
    connect(box, &QMessageBox::buttonClicked, this, [=, this](QAbstractButton* button) {
        if (button == accept)
            transfers_.accept(id);
        else if (resume && button == resume)
            transfers_.resume(id);
        else if (button == saveAs)
            this->saveAs(id);
        else
            transfers_.decline(id);
    });
    box->show();
    // latest_ is a QPointer, so it becomes null once this box deletes itself on close.
    latest_ = box;
}

void OfferQuestions::saveAs(int id) {
    const DccTransfer* t = transfers_.transfer(id);
    if (!t) return;
    const QString suggested =
        QDir(transfers_.downloadFolder()).filePath(sanitisedFileName(t->fileName()));
    const QString chosen = QFileDialog::getSaveFileName(owner_, tr("Save the file as"), suggested);
    // An empty result means the dialog was cancelled, which declines the offer rather than leaving
    // it unanswered.
    if (chosen.isEmpty()) {
        transfers_.decline(id);
        return;
    }
    const QFileInfo info(chosen);
    // The chosen path is split into its absolute folder and its file name for acceptAs.
    transfers_.acceptAs(id, info.absolutePath(), info.fileName());
}

void OfferQuestions::chatOffered(int id) {
    const DccChat* c = transfers_.chat(id);
    if (!c) return;
    auto* box = new QMessageBox(QMessageBox::Question, tr("Direct chat offered"),
                                tr("%1 offers you a direct chat.").arg(c->nick()),
                                QMessageBox::NoButton, owner_);
    box->setTextFormat(Qt::PlainText); // a peer's file name is never markup
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    QPushButton* accept = box->addButton(tr("&Accept"), QMessageBox::AcceptRole);
    QPushButton* decline = box->addButton(tr("&Decline"), QMessageBox::RejectRole);
    box->setDefaultButton(accept);
    box->setEscapeButton(decline);
    // As in fileOffered, any click but Accept declines the chat.
    connect(box, &QMessageBox::buttonClicked, this, [=, this](QAbstractButton* button) {
        if (button == accept)
            transfers_.acceptChat(id);
        else
            transfers_.declineChat(id);
    });
    box->show();
    latest_ = box;
}
