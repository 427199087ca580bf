#pragma once

#include "catalogue/remove_outcome.h"
#include "common/ui/ordered_list_screen.h"

namespace orvane {

// A catalogue store's answer to a deletion, as the list screens take it.
inline OrderedListScreen::Removal ToRemoval(RemoveOutcome outcome) {
    switch (outcome) {
        case RemoveOutcome::Removed:
            return OrderedListScreen::Removal::Removed;
        case RemoveOutcome::InUse:
            return OrderedListScreen::Removal::InUse;
        case RemoveOutcome::NotFound:
            break;
    }
    return OrderedListScreen::Removal::NotFound;
}

}  // namespace orvane
