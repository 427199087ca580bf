#pragma once

#include <QDialog>
#include <array>

#include "common/document_header.h"

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;

namespace orvane {

class Session;

// `Identif`: the practice's header lines, telephones, address, Arabic header and default fee,
// kept in the Permn row and printed at the head of every document.
class IdentificationScreen : public QDialog {
    Q_OBJECT

public:
    IdentificationScreen(Session& session, QWidget* parent = nullptr);

    void Validate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The six header lines in French, with their captions.
    QGridLayout* BuildHeaderLines();
    // The three lines of the Arabic header.
    QFrame* BuildArabicFrame();
    // The bilingual choice, the default fee and the commands.
    QHBoxLayout* BuildBottomRow();
    void Load();
    bool Changed() const;
    void ShowArabic(bool shown);
    bool HandleKey(QLineEdit* box, int key);

    Session& session_;
    std::array<QLineEdit*, 6> lines_{};   // Text1(0..5)
    std::array<QLineEdit*, 3> arabic_{};  // Text2(0..2)
    QLineEdit* fee_ = nullptr;            // Text7
    QRadioButton* yes_ = nullptr;
    QRadioButton* no_ = nullptr;
    QFrame* arabicFrame_ = nullptr;
    std::array<QString, 10> loaded_;
    bool loadedBilingual_ = false;
    QVariant loadedRow_;  // the settings row as read
    QByteArray loadedStamp_;
};

}  // namespace orvane
