/*
 * Keeps the program's short date format and decimal separator apart from the system's settings.
 * The separator chosen here is applied only to the texts NumberText builds, while the locale's own
 * separator remains the fallback.
 */
#include "common/regional_formats.h"

#include <QLocale>

namespace orvane {

void RegionalFormats::SetRegionalFormats() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    shortDateFormat_ = QStringLiteral("dd/MM/yyyy");
    SetDecimalSeparator(QStringLiteral("."));
}

QString RegionalFormats::DecimalSeparator() const {
    // QString::number writes "1.1", while the locale may write it otherwise; under French, QLocale
    // gives "1,1", so this returns ",".
    if (!separator_.isEmpty()) return separator_;
    // The second character of 1.1 as the locale writes it.
    return QLocale().toString(1.1).mid(1, 1);
}

bool RegionalFormats::SetDecimalSeparator(const QString& separator) {
    const QString inForce = DecimalSeparator();
    if (!separatorRemembered_) {
        firstSeparator_ = inForce;
        separatorRemembered_ = true;
    }
    // Asking for the separator the locale already uses leaves separator_ empty, so
    // DecimalSeparator keeps following the default locale.
    if (separator != inForce) separator_ = separator;
    return true;
}

QString RegionalFormats::DateText(const QDate& date) const {
    return date.isValid() ? date.toString(shortDateFormat_) : QString();
}

QString RegionalFormats::NumberText(double value, int decimals) const {
    QString text = QString::number(value, 'f', decimals);
    const QString separator = DecimalSeparator();
    // QString::number always writes a point. For example, 12.5 with 1 decimal becomes "12,5" when
    // "," is in force.
    if (separator != u".") text.replace(u'.', separator);
    return text;
}

}  // namespace orvane
