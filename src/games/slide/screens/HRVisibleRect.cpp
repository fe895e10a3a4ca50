/*
 * Turns the director's visible origin and size into a rectangle and derives each reference point
 * from it as a share of its width and height.
 */
#include "games/slide/screens/HRVisibleRect.h"

#include "platform/Director.h"

namespace {
// Shares run from 0 (left, bottom) to 1 (right, top). With origin (0, 20) and size 480 x 800,
// pointAt(0.5, 1) gives (240, 820).
gh::Vec2 pointAt(float xShare, float yShare) {
  const gh::Rect rect = HRVisibleRect::getVisibleRect();
  return {rect.x + rect.width * xShare, rect.y + rect.height * yShare};
}
}  // namespace

gh::Rect HRVisibleRect::getVisibleRect() {
  const gh::Director& director = gh::Director::getInstance();
  const gh::Vec2 origin = director.getVisibleOrigin();
  const gh::Size size = director.getVisibleSize();
  return {origin.x, origin.y, size.width, size.height};
}

gh::Vec2 HRVisibleRect::left() { return pointAt(0, 0.5f); }
gh::Vec2 HRVisibleRect::right() { return pointAt(1, 0.5f); }
gh::Vec2 HRVisibleRect::top() { return pointAt(0.5f, 1); }
gh::Vec2 HRVisibleRect::bottom() { return pointAt(0.5f, 0); }
gh::Vec2 HRVisibleRect::center() { return pointAt(0.5f, 0.5f); }
gh::Vec2 HRVisibleRect::leftTop() { return pointAt(0, 1); }
gh::Vec2 HRVisibleRect::rightTop() { return pointAt(1, 1); }
gh::Vec2 HRVisibleRect::leftBottom() { return pointAt(0, 0); }
gh::Vec2 HRVisibleRect::rightBottom() { return pointAt(1, 0); }
