#pragma once
// The city's street furniture: lamp posts, benches, bins, trees and bus-stop signs along the
// kerb side of every pavement that faces a street, laid out the same on every run; which
// model and colour each piece shows comes from the seeded generator as it is enabled.
namespace engine {
class Transform;
}

namespace content {

struct MapDefinition;

void BuildStreetFurniture(engine::Transform& parent, const MapDefinition& map);

} // namespace content
