/*
 * Builds the sunken, right-aligned, vertically centred label that screens show a total or a
 * balance in, owned by the given parent.
 */
#include "bank/ui/amount_label.h"

#include <QLabel>

namespace orvane {

QLabel* AmountLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

}  // namespace orvane
