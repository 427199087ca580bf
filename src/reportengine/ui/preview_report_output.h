#pragma once

#include "reportengine/report_data.h"
#include "reportengine/report_request.h"

class QWidget;

namespace orvane {

// The program's report output: each report opens in a modal preview window.
class PreviewReportOutput : public ReportOutput {
public:
    PreviewReportOutput(ConnectionSetup setup, QWidget* parent = nullptr)
        : setup_(std::move(setup)), parent_(parent) {}

    bool Print(const ReportRequest& request, ReportError* error) override;

private:
    ConnectionSetup setup_;
    QWidget* parent_;
};

}  // namespace orvane
