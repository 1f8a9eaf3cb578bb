#pragma once
// The one way anything turns the book's page: the go-to-page dialog, the bookmark list, the
// chapter buttons and the navigation bar. The book shows the page and stops there (its entry
// actions and the page's elements run), then the root refreshes the bar and closes the list.

#include <string>

#include "engine/display/Clip.h"

namespace lumivara {

/// Shows page `page` (from 1) of `book`, then runs the root's manageNP.
void turnBookPage(engine::Clip& book, int page);
/// Shows the page labelled `label` ("_" + a chapter's key), then runs the root's manageNP. A
/// label the book lacks changes no page (the book logs it); the bar is refreshed all the same.
void turnBookPage(engine::Clip& book, const std::string& label);

}  // namespace lumivara
