#pragma once

#include <QDate>
#include <QString>

namespace orvane {

// The program's own regional formats. The program does not change the operating system's
// settings: it keeps French as its locale, shows dates day first as "dd/MM/yyyy" and
// writes numbers with "." as the decimal point, whatever the desktop is set to.
// One object lives in the session; SetRegionalFormats is called once at start.
class RegionalFormats {
public:
    // French locale as the program's default, short dates "dd/MM/yyyy", then "." as the
    // decimal separator through SetDecimalSeparator.
    void SetRegionalFormats();

    // Makes `separator` the decimal separator in force. The separator in force at the
    // first call is remembered (FirstDecimalSeparator). Always succeeds.
    bool SetDecimalSeparator(const QString& separator);

    QString ShortDateFormat() const { return shortDateFormat_; }
    // The separator in force: the one set, or else the one of the default locale.
    QString DecimalSeparator() const;
    // The separator that was in force at the first call of SetDecimalSeparator; empty
    // before it.
    QString FirstDecimalSeparator() const { return firstSeparator_; }

    // A date in the short date format; empty for an invalid date.
    QString DateText(const QDate& date) const;
    // A number with `decimals` decimals and the separator in force, without digit groups.
    QString NumberText(double value, int decimals) const;

private:
    QString shortDateFormat_ = QStringLiteral("dd/MM/yyyy");
    QString separator_;
    QString firstSeparator_;
    bool separatorRemembered_ = false;
};

}  // namespace orvane
