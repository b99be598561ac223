#pragma once
// The welcome of a new profile, before anything connects: a nick, a real name and a server
// from the list (grouped by network, with "Add server..."). "Connect" stores them as the
// options dialog would and the window then connects.
#include "servers/ServerList.h"
#include "settings/NetworkSettings.h"

#include <QDialog>
#include <functional>
#include <map>
#include <utility>

struct Network;
class QComboBox;
class QLineEdit;

class WelcomeDialog : public QDialog {
    Q_OBJECT
  public:
    explicit WelcomeDialog(Network& network, QWidget* parent = nullptr);

    // Opens the server editor on a new entry; true with the entry filled in when confirmed.
    // Tests replace it.
    std::function<bool(ServerEntry& entry)> editServer;
    // Shows what is missing; tests replace it.
    std::function<void(const QString& text)> warn;

    QLineEdit* nickField() const { return nick_; }
    QLineEdit* realNameField() const { return realName_; }
    QComboBox* serverBox() const { return servers_; }
    // The position in the server list of the server chosen; -1 when none.
    int chosenServer() const;
    const ServerList& servers() const { return list_; }

    // The button's action, also run by tests: the new server is added and chosen.
    void addServer();
    void accept() override;

  private:
    // One entry a network (not selectable) with its servers under it; position is chosen.
    void fillServers(int position);

    Network& network_;
    ServerList list_;
    // Case-folded name -> (name as typed, settings) of networks the server editor set.
    std::map<QString, std::pair<QString, NetworkSettings>> editedNetworks_;
    QLineEdit* nick_;
    QLineEdit* realName_;
    QComboBox* servers_;
};
