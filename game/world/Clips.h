// Plays a named clip of the animation library on a node (adding its animator the first time);
// nothing happens without the library, the node or the clip.
#pragma once

#include <string_view>

namespace eng {
class Node;
}

namespace game {

bool playClip(eng::Node* node, std::string_view clip);

}  // namespace game
