#pragma once

#include <QMetaType>

namespace orvane {

// The two kinds of free-text documents that share one editor and one template screen: the
// medical certificate (templates in Modele_C, keyed by Ordre) and the request for analyses
// and examinations (templates in Modele_D, keyed by Num).
enum class DocumentKind {
    Certificate,
    Examination,
};

}  // namespace orvane

// Tests hand the kind through their data tables.
Q_DECLARE_METATYPE(orvane::DocumentKind)
