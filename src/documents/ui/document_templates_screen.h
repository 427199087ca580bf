#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

#include "documents/document_kind.h"

class QLineEdit;
class QVBoxLayout;

namespace orvane {

class PictureButton;
class RecordGrid;
class Session;
class TemplateNameFrame;

// `F_ModCert` / `F_ModExam`: maintenance of the saved certificate templates (Modele_C) or
// request templates (Modele_D). Templates are renamed (requests: name and observation), their
// ten lines rewritten, templates deleted and moved; moves stay on the screen until
// "Quitter" (or Escape, or the close box), which writes Ordre 1..n. Templates are created
// on the certificate and request screens only.
class DocumentTemplatesScreen : public QDialog {
    Q_OBJECT

public:
    DocumentTemplatesScreen(Session& session, DocumentKind kind, QWidget* parent = nullptr);

    // The commands, as the pictures run them.
    void StartCorrection();
    void SaveCorrection();
    void CancelCorrection();
    void SaveLines();
    void DeleteTemplate();
    // Moves the current template one place towards the end (+1) or the start (-1).
    void Move(int direction);
    void Quit();
    // Escape and the close box: leave the correction, otherwise quit as "Quitter" does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Requests() const { return kind_ == DocumentKind::Examination; }
    // The list of templates with its move pictures and "Supprimer".
    QWidget* BuildTemplatePanel(QWidget* parent);
    // The name frame of the template shown, its ten lines and their commands.
    QWidget* BuildDetailPanel(QWidget* parent);
    void BuildLines(QWidget* parent, QVBoxLayout* layout);
    void ConnectCommands();
    // Reads the list again and shows the template of key `show` (the first one when it is not
    // listed or not given).
    void FillTemplates(std::optional<int> show = std::nullopt);
    void ShowTemplate(int row);
    void SetCorrecting(bool on);
    void SetLinesChanged(bool on);

    Session& session_;
    const DocumentKind kind_;
    bool moved_ = false;
    bool correcting_ = false;
    bool linesChanged_ = false;
    // The template whose lines are shown (none when its row was not found) and the name and
    // observation its boxes showed.
    std::optional<int> shownKey_;
    QString shownName_;
    QString shownObs_;
    // Its row as read: a save over another desk's since is refused.
    QByteArray shownStamp_;

    QWidget* templatePanel_ = nullptr;
    RecordGrid* templates_ = nullptr;
    PictureButton* delete_ = nullptr;
    TemplateNameFrame* nameFrame_ = nullptr;
    QList<QLineEdit*> lines_;
    PictureButton* saveLines_ = nullptr;
    PictureButton* quit_ = nullptr;
};

}  // namespace orvane
