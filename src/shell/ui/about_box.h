#pragma once

#include <QDialog>

namespace orvane {

class Session;

// What the about box shows, as rich text: the version, the application folder, each database
// with the schema version of its file beside the one of the program, and the licences of the
// libraries the program ships with.
QString AboutText(const Session& session, const QString& version);

// The about box ("A Propos", the left picture and the logo of the main window): the text above,
// selectable so that it can be copied into a message to the technician, and "Fermer".
class AboutBox : public QDialog {
    Q_OBJECT

public:
    AboutBox(const Session& session, const QString& version, QWidget* parent = nullptr);
};

}  // namespace orvane
