#pragma once

#include <QDate>
#include <QWidget>

class QTabWidget;

namespace orvane {

class DateBox;
class FocusChain;
class Messages;
class PictureButton;

// A day, or a period of whole days, chosen by the user. For a day both bounds are that day.
// A period may end one day before it starts (it then holds no day).
struct DayPeriodChoice {
    bool period = false;
    QDate first;
    QDate last;
};

// The choice of a day or a period that the lists of a day or a period share: two tabs, "Une
// journée" (" Du") and "Une période" (" Du", " Au"), each with an OK and a cancel picture.
// The boxes are the usual date boxes; leaving one with a date that is not valid empties it
// silently and keeps the caret there; entering one selects it. OK, and Enter in a box of the
// tab, check the tab's dates: a date that is not a complete, valid day gives "Date incorrecte"
// (title "Attention"), a period ending more than one day before it starts "Dates inversées"
// (title "Orvane"); the panel then stays as it is. Otherwise `chosen` hands the dates over;
// the screen looks for its rows and hides the panel when it finds some.
class DayPeriodPanel : public QWidget {
    Q_OBJECT

public:
    explicit DayPeriodPanel(Messages& messages, QWidget* parent = nullptr);

    // The three boxes show `today` and the day tab is in front.
    void Reset(const QDate& today);
    // Puts the caret in the first box of the tab in front.
    void FocusFirstBox();
    bool PeriodShown() const;

    // OK of the day tab and of the period tab.
    void ConfirmDay();
    void ConfirmPeriod();
    void Cancel();

    DateBox* DayBox() const { return day_; }
    DateBox* FromBox() const { return from_; }
    DateBox* ToBox() const { return to_; }

signals:
    void chosen(const DayPeriodChoice& choice);
    void cancelled();

private:
    // The day in the box, or an invalid date after telling the user and putting the caret
    // back in the box.
    QDate CheckedDate(DateBox* box);

    Messages& messages_;
    QTabWidget* tabs_ = nullptr;
    DateBox* day_ = nullptr;
    DateBox* from_ = nullptr;
    DateBox* to_ = nullptr;
};

// The text of a chosen day as the user typed it: "12/03/2007".
QString ChoiceDateText(const QDate& date);

}  // namespace orvane
