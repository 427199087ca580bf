#pragma once

namespace orvane {

// What became of a request to delete a category or a presentation.
enum class RemoveOutcome {
    Removed,
    NotFound,  // no row has that number (any more)
    InUse,     // a drug refers to it: it stays
};

}  // namespace orvane
