#pragma once
// A channel's nick list: one row per nick with the symbol of its highest rank, operators in
// colour slot 3, voiced users in slot 4, everyone else in slot 5 (or, with nick colours on,
// each nick but the own in its colour), all on slot 2; the selected
// row in the highlight colours; away users in faded italics. A row's tooltip names the
// user's address, real name, account and away message as far as the server told them; its
// accessible description says "away" with the message and the account. Changes of the list
// are shown at the next turn of the event loop, so a names reply of thousands of nicks costs
// one update.
#include "colours/NickColours.h"

#include <QAbstractListModel>
#include <QListView>
#include <QTimer>

class BackgroundPicture;
class NickList;
struct NickEntry;
struct Network;

class NickListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role {
        AwayRole = Qt::UserRole, // a bool: the user is away
        NickRole,                // the nick without its rank symbol
    };

    explicit NickListModel(const NickList& list, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The list changed: the rows are read again soon.
    void scheduleReset();
    // The channel is gone: no rows from now on.
    void detach();
    // A row's tooltip and its accessible description.
    static QString toolTipOf(const NickEntry& entry);
    static QString descriptionOf(const NickEntry& entry);

  private:
    const NickList* list_;
    bool resetPending_ = false;
};

class NickListWidget : public QListView {
    Q_OBJECT
  public:
    NickListWidget(const NickList& list, const Network& network, QWidget* parent = nullptr);

    NickListModel& rows() { return model_; }
    void detach() { model_.detach(); }
    // The colours of the table changed (the options dialog): repaint in the new ones.
    void applyColours();
    // Rows lie on the picture while it has one to show, on slot 2 otherwise.
    void setBackgroundPicture(const BackgroundPicture* picture);
    // The text colour of a row: the nick's own colour while nick colours are on (except the
    // user's own row); otherwise slot 3 for "@", slot 4 for "+", slot 5 for the rest.
    QColor rowColour(const QString& text, const QString& nick) const;
    // The text of the selected row, empty when none is selected.
    QString selectedRow() const;

  signals:
    void tabStepRequested(int step);
    void contextMenuRequested(const QPoint& globalPos);

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Scrolling repaints the whole list: the picture stays in place under moving rows.
    void scrollContentsBy(int dx, int dy) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A long press opens the menu too, for the row pressed.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    const Network& network_;
    const BackgroundPicture* picture_ = nullptr;
    NickColours nickColours_; // made for the list's background
    NickListModel model_;
    QTimer longPress_;
    QPoint pressPoint_; // in the viewport
};
