#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

namespace orvane {

// An edit or filter panel laid over the list it serves. While the panel is shown, the
// widget under it (and any other widget added with AddCovered) stops responding; hiding the
// panel gives each its former state back. The panel is a child of the covered widget's
// parent, outside any layout, and follows the covered widget when it moves or is resized.
class OverlayPanel : public QFrame {
    Q_OBJECT

public:
    // `over` must not be an ancestor of the panel. With no parent given, the panel takes
    // over's parent.
    explicit OverlayPanel(QWidget* over, QWidget* parent = nullptr);
    ~OverlayPanel() override;

    // A further widget disabled while the panel is shown.
    void AddCovered(QWidget* widget);
    // True (the default): the panel takes the covered widget's rectangle. False: it keeps its
    // own size (its size hint until resized) and is centred over the covered widget.
    void SetFillCovered(bool fill);

    QWidget* Over() const { return over_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    void Restore();

    QPointer<QWidget> over_;
    QList<QPointer<QWidget>> covered_;
    // The enabled state each covered widget had when the panel was shown.
    QList<QPair<QPointer<QWidget>, bool>> saved_;
    bool fill_ = true;
    bool active_ = false;
};

}  // namespace orvane
