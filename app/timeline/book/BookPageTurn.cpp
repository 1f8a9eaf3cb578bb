#include "app/timeline/book/BookPageTurn.h"

#include "app/Lumivara.h"

namespace lumivara {

namespace {
void refreshBar() {
    if (Lumivara* root = Lumivara::getInstance()) {
        root->manageNP();
    }
}
}  // namespace

void turnBookPage(engine::Clip& book, int page) {
    // The page change may end the caller (a bookmark row, a chapter button); the book is kept
    // alive until the bar is refreshed.
    auto keep = book.weak_from_this().lock();
    book.gotoAndStop(page);
    refreshBar();
}

void turnBookPage(engine::Clip& book, const std::string& label) {
    auto keep = book.weak_from_this().lock();
    book.gotoAndStop(label);
    refreshBar();
}

}  // namespace lumivara
