#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace orvane {

// The sunken, right-aligned label a bank screen shows a total or a balance in.
QLabel* AmountLabel(const QString& objectName, QWidget* parent);

}  // namespace orvane
