#pragma once

#include <QMainWindow>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTimer;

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
    std::array<int, 3> ResolutionFlags() const { return flags_; }
    bool ResolutionChanged() const { return changed_; }

    // Asks "Veuiller Confirmer Fin de Travail !!" and, on Yes, closes the database, takes the
    // backup and saves the resolution. True when the program may end.
    bool ConfirmShutdown();

    QString DateLabelText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildContent();
    QAction* AddEntry(QMenu* menu, const QString& name, const QString& caption, const QString& screen,
                      std::function<void()> action);
    void OpenScreen(const QString& screen);
    void OpenChecked(MenuCheck check, const QString& screen, bool onBank = false);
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
