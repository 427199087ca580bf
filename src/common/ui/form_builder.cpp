/*
 * Builds the pieces every screen repeats: named text boxes, drop-down lists, picture buttons,
 * caption rows, title labels and rows of command buttons. Text boxes made here get a validator
 * that runs PlainText on each edit, so pasted control characters and broken surrogate pairs are
 * cleaned as they arrive rather than refused. Caption rows name their boxes for screen readers
 * through NameByLabel and AccessibleText. ShowStored records a box's typing limit in its
 * "typingLimit" property on the first call, so later calls can widen the limit for a long stored
 * value and narrow it again for a short one.
 */
#include "common/ui/form_builder.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

#include "common/ui/picture_button.h"
#include "common/ui/screen_style.h"
#include "common/ui/stock_icons.h"

namespace orvane {
namespace {

// Keeps a one-line box to what it can show and give back the same: a pasted line break or
// tab becomes a blank, other control characters are dropped, and so is half an emoji left
// by the box's length limit cutting a pasted text.
class PlainTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place and always answers Acceptable, so a paste is kept in its cleaned
    // form instead of being rejected. The cursor is clamped because removed characters can leave
    // it past the end: pasting "a", a control character and "b" with the cursor at 3 gives "ab"
    // with the cursor at 2.
    State validate(QString& text, int& cursor) const override {
        const QString clean = PlainText(text, false);
        if (clean != text) {
            cursor = std::min(cursor, static_cast<int>(clean.size()));
            text = clean;
        }
        return Acceptable;
    }
};

// Shared by both MakeBox forms; a maxLength or minimumWidth of 0 or less leaves the box's own
// default in place.
QLineEdit* ShapeBox(QLineEdit* box, const QString& objectName, int maxLength, int minimumWidth) {
    KeepPlainText(box);
    box->setObjectName(objectName);
    if (maxLength > 0) box->setMaxLength(maxLength);
    if (minimumWidth > 0) box->setMinimumWidth(minimumWidth);
    return box;
}

}  // namespace

// Walks the UTF-16 code units one at a time. A high surrogate is copied only together with the low
// surrogate right after it, and i is advanced past that pair; a lone high or low surrogate is
// dropped.
QString PlainText(const QString& text, bool multiLine) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out += c;
                out += text.at(++i);
            }
            continue;
        }
        if (c.isLowSurrogate()) continue;
        // A CR directly before an LF is skipped, so the pair yields one break: one-line "a\r\nb"
        // becomes "a b", not "a  b".
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') continue;
        if (c == u'\n' || c == u'\r') {
            out += multiLine ? QChar(u'\n') : QChar(u' ');
        } else if (c == u'\t') {
            out += multiLine ? c : QChar(u' ');
        } else if (c.unicode() >= 0x20 && c.unicode() != 0x7f) {
            out += c;
        }
    }
    return out;
}

void KeepPlainText(QLineEdit* box) {
    // A box that already has a validator keeps it and gets no cleaning. The validator is parented
    // to the box, so it is destroyed with it.
    if (!box->validator()) box->setValidator(new PlainTextValidator(box));
}

QString AccessibleText(const QString& caption) {
    QString text = caption;
    // "&&" shows one '&'; a single '&' marks the key and is not read.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x1f"));
    text.remove(u'&');
    text.replace(u'\x1f', u'&');
    text.remove(u':');
    return text.simplified();
}

void NameByLabel(QLabel* label, QWidget* box) {
    label->setBuddy(box);
    // The buddy is always set, but the name only when the box has none, so a name given earlier
    // wins.
    if (box->accessibleName().isEmpty()) box->setAccessibleName(AccessibleText(label->text()));
}

// Stretch factor 1 gives the box all the width the caption does not take. captionLabel is optional
// and receives the label that was made.
QHBoxLayout* CaptionRow(const QString& caption, QWidget* box, int captionWidth, QLabel** captionLabel) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(caption);
    NameByLabel(label, box);
    if (captionWidth > 0) label->setFixedWidth(captionWidth);
    row->addWidget(label);
    row->addWidget(box, 1);
    if (captionLabel) *captionLabel = label;
    return row;
}

QLabel* TitlePanel(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("Titre"));
    title->setAlignment(Qt::AlignCenter);
    SetRole(title, roles::kScreenTitle);
    return title;
}

QLabel* PanelTitle(const QString& text, QWidget* parent, const QString& objectName, Qt::Alignment alignment) {
    auto* title = new QLabel(text, parent);
    title->setObjectName(objectName);
    title->setAlignment(alignment);
    SetRole(title, roles::kPanelTitle);
    return title;
}

QLineEdit* MakeBox(const QString& objectName, int maxLength, QWidget* parent, int minimumWidth) {
    return ShapeBox(new QLineEdit(parent), objectName, maxLength, minimumWidth);
}

QLineEdit* MakeBox(FilteredBox::Kind kind, const QString& objectName, int maxLength, QWidget* parent,
                   int minimumWidth) {
    return ShapeBox(new FilteredBox(kind, parent), objectName, maxLength, minimumWidth);
}

QComboBox* MakeListBox(const QString& objectName, QWidget* parent, int minimumWidth) {
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    if (minimumWidth > 0) box->setMinimumWidth(minimumWidth);
    return box;
}

PictureButton* MakePictureButton(const QString& objectName, const QString& iconName, const QString& caption,
                                 QWidget* parent) {
    auto* button = new PictureButton(StockIcon(iconName), caption, parent);
    button->setObjectName(objectName);
    return button;
}

QHBoxLayout* ButtonRow(const QList<PictureButton*>& buttons) {
    auto* row = new QHBoxLayout;
    // Equal stretches on both sides centre the buttons; an empty list leaves only the two
    // stretches.
    row->addStretch(1);
    for (PictureButton* button : buttons) row->addWidget(button);
    row->addStretch(1);
    return row;
}

// Up is placed above down. Each click calls a copy of `move` held by the lambda, so the caller's
// function object need not outlive this call; the connections end when `parent` is destroyed.
QHBoxLayout* ListWithMoveArrows(QWidget* list, QWidget* parent, const std::function<void(int)>& move,
                                bool keys) {
    PictureButton* down =
        MakePictureButton(QStringLiteral("Image2_0"), QStringLiteral("arrow_down"), QString(), parent);
    PictureButton* up =
        MakePictureButton(QStringLiteral("Image2_1"), QStringLiteral("arrow_up"), QString(), parent);
    down->setToolTip(keys ? QStringLiteral("Descendre (Ctrl+Bas)") : QStringLiteral("Descendre"));
    up->setToolTip(keys ? QStringLiteral("Monter (Ctrl+Haut)") : QStringLiteral("Monter"));
    QObject::connect(down, &PictureButton::clicked, parent, [move] { move(+1); });
    QObject::connect(up, &PictureButton::clicked, parent, [move] { move(-1); });
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(up);
    arrows->addWidget(down);
    arrows->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(list, 1);
    row->addLayout(arrows);
    return row;
}

// With a recorded limit of 20, a 25-character value sets maxLength to 25 and a later 10-character
// value sets it back to 20. Recording the limit only once matters: otherwise the widened 25 would
// be taken as the typing limit.
void ShowStored(QLineEdit* box, const QString& text) {
    QVariant limit = box->property("typingLimit");
    if (!limit.isValid()) {
        limit = box->maxLength();
        box->setProperty("typingLimit", limit);
    }
    box->setMaxLength(qMax(limit.toInt(), static_cast<int>(text.size())));
    box->setText(text);
    // A value wider than its box shows its start, as it reads.
    box->setCursorPosition(0);
}

// Names run from `first`: with first 2 and three commands they are Image1_2, Image1_3 and
// Image1_4. Margins are zeroed so the frame adds no space around its row, and each action stops
// being called once the frame is deleted.
QWidget* CommandFrame(QWidget* parent, const QList<PictureCommand>& commands, QList<PictureButton*>* buttons,
                      int first) {
    auto* frame = new QWidget(parent);
    frame->setObjectName(QStringLiteral("Frame_Boutons"));
    QList<PictureButton*> made;
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const PictureCommand& command = commands[i];
        auto* button = MakePictureButton(QStringLiteral("Image1_%1").arg(first + i), command.icon,
                                         command.caption, frame);
        QObject::connect(button, &PictureButton::clicked, frame, command.action);
        made << button;
    }
    QHBoxLayout* row = ButtonRow(made);
    row->setContentsMargins(0, 0, 0, 0);
    frame->setLayout(row);
    if (buttons) *buttons = made;
    return frame;
}

}  // namespace orvane
