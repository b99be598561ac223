#pragma once
// The channel browser of one network: the LIST reply fills it as it arrives; the user
// sorts by name or users, filters by text and user count as they type, and joins a channel
// with Enter or a double click.
#include "listing/ChannelListing.h"

#include <QWidget>

struct Network;
class ChannelListModel;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimer;
class QTreeView;

class ChannelListWindow : public QWidget, public ChannelListingObserver {
    Q_OBJECT
  public:
    ChannelListWindow(Network& network, QWidget* parent);
    ~ChannelListWindow() override;

    void listingChanged() override;
    ChannelListModel* model() const { return model_; }
    QTreeView* view() const { return view_; }
    QLineEdit* filterField() const { return filter_; }
    // Takes the arrived rows now instead of at the next refresh tick.
    void refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void filterChanged();
    void requestList();
    void joinRow(int row);
    void joinCurrent();
    void showStatus();

    Network& network_;
    ChannelListModel* model_;
    QLineEdit* filter_;
    QSpinBox* minUsers_;
    QTreeView* view_;
    QLabel* status_;
    QTimer* refreshTimer_;
};
