// The tutorial as the build shop sees it: the current step and the pointing hands it asks the farm
// manager for. Hands are asked for by name, with the interface path or object name they point at.
#pragma once

#include <string>

namespace game::shop_tutorial {

// The tutorial step (the profile's HuongDan); 0 when it is not running or there is no profile.
int step();
inline bool running() { return step() > 0; }

// A hand on an interface element, which moves the step on by one.
void handOn(const std::string& elementPath);
// A hand at a scene object's place in the farm, which moves the step on by one.
void handAt(const std::string& objectName);
// The hand back on an element or at an object, for a step the player turned away from; the step stays.
void handBackOn(const std::string& elementPath);
void handBackAt(const std::string& objectName);
// A dragging hand on a child of a scene object ("chuong00/1"); the step stays.
void dragHandOn(const std::string& path);
// Moves the camera to a scene object.
void cameraTo(const std::string& objectName);

}  // namespace game::shop_tutorial
