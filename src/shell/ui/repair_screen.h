#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QPushButton;

namespace orvane {

class FileSteps;
class Session;

// The repair screen (`Mecano`): rebuilds the practice database through PracticeFiles, which
// checks the file first and replaces it only by a sound, checked copy. The button is hidden
// when the application folder holds no practice database.
class RepairScreen : public QDialog {
    Q_OBJECT
public:
    // Ends the program with a code, once the practice database is lost for this run.
    using ProgramEnd = std::function<void(int code)>;

    explicit RepairScreen(Session& session, QWidget* parent = nullptr);
    // With the file steps the repair goes through (tests make them fail).
    RepairScreen(Session& session, FileSteps& steps, QWidget* parent = nullptr);
    ~RepairScreen() override;

    void SetProgramEnd(ProgramEnd end) { endProgram_ = std::move(end); }

private:
    void Build();
    void Repair();

    Session& session_;
    std::unique_ptr<FileSteps> ownSteps_;
    FileSteps* steps_;
    ProgramEnd endProgram_;
    QPushButton* repair_ = nullptr;
};

}  // namespace orvane
