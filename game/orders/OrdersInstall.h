// Registers the orders and deliveries in a new engine: the order board and the truck as parts of
// every farm scene, on the roads read from the delivery data, and the order house's template.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installOrders(eng::Engine& engine);

}  // namespace game
