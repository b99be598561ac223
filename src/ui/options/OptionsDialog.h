#pragma once
// The options dialog "Settings": six pages loaded from the settings when it opens and stored
// back, every value, when it is confirmed with OK. Cancel leaves the settings as they were;
// only "Flush" and "Previous" on the Files page act at once, after their own question.
#include "settings/OptionsPages.h"

#include "settings/NetworkSettings.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <map>
#include <optional>
#include <utility>

struct Network;
class BlendPreview;
class QHBoxLayout;
class ColourBox;
class ColourPalette;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTreeWidget;
class QPushButton;
class QSpinBox;
class TransfersOptionsPage;

class OptionsDialog : public QDialog {
    Q_OBJECT
  public:
    enum Page {
        ConnectionPage,
        OptionsPage,
        ColorsPage,
        SoundsPage,
        InfoPage,
        FilesPage,
        HistoryPage,
        TransfersPage
    };

    explicit OptionsDialog(Network& network, QWidget* parent = nullptr);

    void showPage(Page page);
    // What the controls hold now, as they would be stored.
    OptionsValues values() const;
    const ColourTable& workingColours() const { return colours_; }

    // The questions and prompts the dialog asks; tests replace them.
    std::function<bool(const QString& text, const QString& caption)> askYesNo;
    std::function<bool(const QString& caption, const QString& label, QString& answer)> prompt;
    // Opens the server dialog on the entry; true with the entry changed when confirmed.
    std::function<bool(ServerEntry& entry)> editServer;
    // The colour picker opened on a colour: the colour accepted, or nothing on "Cancel".
    std::function<std::optional<quint32>(quint32 oldColour)> pickColour;

    // The buttons' actions, also run by tests.
    void addServer();
    void editSelectedServer();
    void deleteSelectedServer();
    void addToCurrentList();
    void deleteFromCurrentList();
    void showIgnoreTypes();
    void storeIgnoreTypes();
    void chooseColourRow(int list, int row);
    void restoreDefaultColours();
    // A preset of colourSchemes() replaces the whole working table.
    void chooseScheme(int index);
    // The colour boxes: a click shows the palette above the box (or hides it), and the box
    // becomes the one a palette cell or the picker fills.
    enum class ColourTarget { None, Text, Background };
    void toggleColourPalette(ColourTarget box);
    void choosePaletteColour(quint32 colour);
    void openColourPicker();

    void accept() override;

  private:
    QWidget* buildConnectionPage();
    QWidget* buildOptionsPage();
    QWidget* buildColorsPage();
    QWidget* buildSoundsPage();
    QWidget* buildInfoPage();
    QWidget* buildFilesPage();
    QWidget* buildHistoryPage();
    QCheckBox* addCheck(QWidget* page, const char* setting, const QString& label);
    QLineEdit* addText(QWidget* page, const OptionText& field, const QString& objectName);

    void load(const OptionsValues& values);
    // Fills the network and server lists and selects the server at the position (the first
    // network's first server when the position names none).
    void fillServerLists(int position);
    QHBoxLayout* buildIgnoreTypeRow(QWidget* listPage);
    void fillServers();
    int selectedServer() const;
    void paintColourLists();
    void setTargetColour(quint32 colour);
    void hideColourPalette();
    void updateBlendPreview();
    void updateBitmapControls();
    void updateSoundControls();
    void soundRowChosen();
    void soundFileChosen();
    void playSound();
    void chooseLogPath();
    void flushWhispers();
    void restoreWhispers();

    Network& network_;
    QTabWidget* pages_ = nullptr;
    TransfersOptionsPage* transfersPage_ = nullptr;
    // Connection
    ServerList servers_;
    // The network's own settings as shown to the server editor: those edited in this dialog,
    // which are stored with everything else on OK, or else the stored ones.
    NetworkSettings networkSettingsOf(const QString& network) const;
    // Case-folded name -> (name as typed, settings).
    std::map<QString, std::pair<QString, NetworkSettings>> editedNetworks_;
    QComboBox* networks_ = nullptr;
    QComboBox* serverBox_ = nullptr;
    QHash<QString, QLineEdit*> texts_;  // by setting name
    QHash<QString, QCheckBox*> checks_; // by setting name
    // Options
    QSpinBox* idleMinutes_ = nullptr;
    QLineEdit* awayMessage_ = nullptr;
    QComboBox* spellLanguage_ = nullptr;
    // Colors
    ColourTable colours_{};
    std::array<QListWidget*, 3> colourLists_{};
    int textEntry_ = 7;
    int backgroundEntry_ = 6;
    ColourBox* textBox_ = nullptr;
    ColourBox* backgroundBox_ = nullptr;
    ColourPalette* palette_ = nullptr;
    ColourTarget paletteTarget_ = ColourTarget::None;
    QComboBox* schemes_ = nullptr;
    QComboBox* nickColours_ = nullptr; // the "nickcolours" setting's values in order
    QComboBox* pictures_ = nullptr;
    QSlider* blend_ = nullptr;
    QLabel* blendLabel_ = nullptr;
    BlendPreview* blendPreview_ = nullptr;
    // Sounds
    QTreeWidget* events_ = nullptr;
    QComboBox* soundFiles_ = nullptr;
    QPushButton* play_ = nullptr;
    // Info
    QTabBar* listTabs_ = nullptr;
    QStackedWidget* listPages_ = nullptr;
    std::array<QComboBox*, 3> lists_{};
    std::array<QCheckBox*, 5> ignoreTypes_{}; // what the chosen ignore entry ignores
    // Files
    QComboBox* whispers_ = nullptr;
    QSpinBox* historyLines_ = nullptr;
    QSpinBox* historyDays_ = nullptr;
    QSpinBox* scrollbackLines_ = nullptr;
    QSpinBox* historyFetch_ = nullptr;
};
