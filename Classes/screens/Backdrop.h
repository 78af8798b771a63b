#pragma once

namespace engine {
class Node;
}

// Full-screen pictures are drawn 1400 x 720, enough for every screen from 4:3 to 19.5:9.
// A wider phone (20:9, 21:9) or a nearly square foldable would show the clear colour beside
// or above them, so a backdrop that does not reach every edge of the visible area is enlarged,
// uniformly, just enough to reach them. Its anchor and position stay: a centred picture grows
// about the centre, one hung from the left edge grows to the right. Call it after placing the
// node in a full-screen layer; a backdrop that already covers the screen is left as it is.
void coverVisibleArea(engine::Node* backdrop);
