#include "engine/ui/paged_scroll_view.h"

#include <algorithm>
#include <cmath>

namespace eng {

float PagedScrollView::pageSize() const {
  return pageLength(extents());
}

float PagedScrollView::pageLength(const Extents& e) const {
  return pageSize_ > 0 ? pageSize_ : e.view;
}

int PagedScrollView::pageCount() const {
  const Extents e = extents();
  const float page = pageLength(e);
  if (page <= 0) return 1;
  // A hair of slack so a content of exactly three pages is not counted as four.
  return std::max(1, int(std::ceil(e.content / page - 0.001f)));
}

float PagedScrollView::pageOffset(int page, const Extents& e) const {
  return std::min(float(page) * pageLength(e), e.maxOffset());
}

void PagedScrollView::setPage(int page, bool instant) {
  page_ = std::clamp(page, 0, pageCount() - 1);
  if (instant) scrollTo(pageOffset(page_, extents()));
}

void PagedScrollView::wheel(float delta) {
  if (delta > 0)
    previousPage();
  else if (delta < 0)
    nextPage();
}

void PagedScrollView::glide(float dt) {
  const Extents e = extents();
  const float target = pageOffset(page_, e);
  if (e.offset != target) approach(target, kSnapSeconds, dt);
}

void PagedScrollView::released() {
  float page = pageSize();
  if (page <= 0) return;
  int nearest = int(std::lround(offset() / page));
  // A quick flick turns the page even when the finger moved less than half of it.
  if (nearest == page_ && std::abs(velocity()) > kFlickSpeed) nearest += velocity() > 0 ? 1 : -1;
  setPage(nearest);
}

}  // namespace eng
