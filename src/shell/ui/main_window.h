#pragma once

#include <QMainWindow>
#include <array>
#include <functional>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class QVBoxLayout;

namespace orvane {

class Session;
enum class MenuCheck;

// The main window `F_5`: menus, picture buttons, the practice's identity lines, the date and
// the clock. It runs the start-up before it is shown and the shutdown when it is closed.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs the start-up sequence; false when the program must end (the reason was shown).
    bool Start();

    // The "Résolution d'écran" entries: 0 start resolution, 1 small, 2 large.
    void ChooseResolution(int index);

    // Asks "Veuiller Confirmer Fin de Travail !!" and, on Yes, closes the database, takes the
    // backup and saves the resolution. True when the program may end.
    bool ConfirmShutdown();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildFilesMenu(QMenuBar* bar);
    void BuildPatientsMenu(QMenuBar* bar);
    void BuildEditionsMenu(QMenuBar* bar);
    void BuildResolutionMenu(QMenuBar* bar);
    void BuildHelpMenu(QMenuBar* bar);
    void BuildContent();
    QHBoxLayout* BuildPictureButtons(QWidget* central);
    // The right-hand picture, the side buttons, the date and the clock.
    QVBoxLayout* BuildSideColumn(QWidget* central);
    // The logo and the guide button.
    QHBoxLayout* BuildBottomRow(QWidget* central);
    QAction* AddEntry(QMenu* menu, const QString& name, const QString& caption, const QString& screen,
                      std::function<void()> action);
    void OpenScreen(const QString& screen);
    void OpenChecked(MenuCheck check, const QString& screen, bool onBank = false);
    // False, with a message, when the bank database could not be opened.
    bool BankDatabaseUsable();
    void OpenGuide();
    void ShowAbout();
    void ShowPresentation();
    void Tick();
    void WritePictures(const QString& photosDir);
    void LoadPictures();

    Session& session_;
    std::array<int, 3> flags_{1, 0, 0};
    bool changed_ = false;
    bool shutDown_ = false;
    std::array<QAction*, 3> resolutionActions_{};
    QMenu* bankMenu_ = nullptr;
    QLabel* identity1_ = nullptr;
    QLabel* identity2_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QLabel* clockLabel_ = nullptr;
    QLabel* leftPicture_ = nullptr;
    QLabel* rightPicture_ = nullptr;
    QTimer* clock_ = nullptr;
};

}  // namespace orvane
