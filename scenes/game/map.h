#pragma once
// Where everything stands on the game's map, read by the ground (which keeps these places clear of trees) and
// by the subsystems that put their pieces there.
//
// X runs west to east, Z south to north, Y up. The lake lies along the north edge (Z above 30); the cabin
// stands in the middle with its door on the south side, facing the camera. The map's edges for the ghoul are
// X = -60 and X = 60: its two waypoints leave for X = -72 and X = 72, so the walkable ground goes on to
// X = +-75 while the player is kept inside +-58 by the tree line.
#include "platform/math.h"

#include <array>

namespace lw::scene::map {

// The cabin and the way out of its door.
inline constexpr Vec3 cabin{0, 0, 0};
inline constexpr Vec3 playerWakes{0, 0, 0.5f}; // the middle of the room, facing the door
inline constexpr Vec3 doorstep{0, 0, -4};
inline constexpr Vec3 junction{0, 0, -10}; // where the walks to the well and the workbench leave the door's
inline constexpr Vec3 pathEnd{0, 0, -12};
inline constexpr Vec3 runStart{0, 1, -7};  // two steps out of the door
inline constexpr Vec3 wardrobe{3.8f, 0, -2.6f}; // inside the cabin, from its middle

// The ghoul: its circuit runs behind the cabin, between it and the lake, so a patrolling ghoul never passes
// the door; the waypoints leave beyond the map's edges.
inline constexpr Vec3 waypoint1Patrol{-22, 0, 14};
inline constexpr Vec3 waypoint2Patrol{22, 0, 14};
inline constexpr Vec3 waypoint1Leave{-72, 0, 14};
inline constexpr Vec3 waypoint2Leave{72, 0, 14};
inline constexpr Vec3 circuitWest{-75, 0, 14}; // the circuit's ground, out to the walkable edges
inline constexpr Vec3 circuitEast{75, 0, 14};
inline constexpr Vec3 ghoulFirstVisit{-30, 0, -14}; // the west wood, 31 m from the run start
inline constexpr Vec3 ghoulSpawn{48, 0, 18};        // the later visits come out of the north-east wood
inline constexpr Vec3 ghoulTracks{-58, 0.02f, 14};
inline constexpr Vec3 clownNote{6, 0.6f, -6};
inline constexpr Vec3 randomSound{-20, 2, -20};

// The clowns. The clown waits west of the door by the walk to the well and goes off towards the well; the
// clownie waits on the walk to the workbench, so a balloon is carried past the door. The clownie's cry is left
// where it stood.
inline constexpr Vec3 clownWaits{-6, 0, -5.5f};
inline constexpr Vec3 clownLeaves{-4.5f, 0, -1.5f}; // the clown's walk off, from where it waited
inline constexpr Vec3 clownieWaits{8, 0, -6};

// The places of the trade, farming, fishing and escape pieces.
inline constexpr Vec3 workbench{12, 0, -4};
inline constexpr Vec3 recycler{14, 0, 2};
inline constexpr Vec3 well{-12, 0, -6};
inline constexpr std::array<Vec3, 5> cropPlots{Vec3{-14, 0, -16}, {-10.5f, 0, -16}, {-7, 0, -16}, {-3.5f, 0, -16},
                                               {0, 0, -16}};
inline constexpr float cropPlotHalfWidth = 1.5f;
inline constexpr Vec3 fishingSite{-30, 0, 30.5f}; // on the shore at the root of its jetty
inline constexpr Vec3 boat{34, 0, 30};
// The item spots and the sticks lie where, seen from the places a player stops at (the door, the run start,
// the well, the bench, the recycler, the plots, the jetty and the boat), no touch control covers them on any
// screen from 4:3 to 20:9.
inline constexpr std::array<Vec3, 6> itemSpots{Vec3{-8, 0, -10}, {8, 0, -12}, {-20, 0, 4}, {22.5f, 0, 2},
                                               {-26, 0, -20}, {26, 0, -18}};
inline constexpr Vec3 crow{2, 0, -9};
inline constexpr Vec3 worldStick{5, 0, -10.5f}; // by the walk to the workbench, the first thing to sell

// The shop's lanterns for the world, along the walks from the door, and the lamps on the boat (from the boat's
// middle) that the third lantern lights.
inline constexpr std::array<Vec3, 4> worldLanterns{Vec3{2, 0, -8}, {9.5f, 0, -5.5f}, {-9.5f, 0, -8}, {-2, 0, -14}};
inline constexpr Vec3 boatLampBow{0.6f, 0.6f, 1.8f};
inline constexpr Vec3 boatLampStern{-0.6f, 0.6f, -1.6f};

// The locked gates. A fence runs across the south wood from tree line to tree line and three more part the
// wood behind it into four stretches, one for each key; each stretch has two gates in the long fence, the two
// that its key opens (key 1 the stretch behind the crop plots, key 2 the one east of it, keys 3 and 4 the far
// west and the far east).
inline constexpr float woodFenceZ = -27;
inline constexpr float woodFenceEnds = 58; // X = -58..58, the tree lines' inner faces
inline constexpr float woodBackZ = -40;    // the dividers run from the fence to the south tree line
inline constexpr std::array<float, 3> woodDividersX{-29, 0, 29};
inline constexpr float gateWidth = 3; // the opening between the posts
inline constexpr std::array<Vec3, 8> gates{Vec3{-20, 0, woodFenceZ}, {-9, 0, woodFenceZ},  // key 1
                                           {9, 0, woodFenceZ},   {20, 0, woodFenceZ},      // key 2
                                           {-49, 0, woodFenceZ}, {-38, 0, woodFenceZ},     // key 3
                                           {38, 0, woodFenceZ},  {49, 0, woodFenceZ}};     // key 4

// The cabin door in the middle of the front wall, and the seed pack. The crow drops the pack outside the door,
// but until the pack is taken the doorway is blocked and the door does not open: a pack lying outside could
// never be reached. So for now it lies on the floor just inside the door, where the walk out passes over it.
inline constexpr Vec3 cabinDoorway{0, 0, -3.85f};
inline constexpr Vec3 seedPack{0, 0, -1.6f};

// The night creatures. The shadow comes out in front of the bed in the cabin's north-east corner, and the
// slowing volume covers that side of the room (the middle, where a run wakes, is clear of it). The deer starts
// in the south-west wood and heads for its waypoint in the north-west wood when it does not follow the player.
// The screamers' volumes lie across the walks a player takes: the night one on the walk to the well, the day
// one where the walks part below the door; each figure stands at the edge of the trees beyond. The doors the
// creatures smash: the cabin's, from the doorstep, and the boat's.
inline constexpr Vec3 shadowMonster{3, 0, 1.3f};
inline constexpr Vec3 slowDownPlayer{2.6f, 1.5f, 1.2f};
inline constexpr Vec3 slowDownPlayerSize{4, 3, 4.4f};
inline constexpr Vec3 wendigo{-45, 0, -20};
inline constexpr Vec3 wendigoWaypoint{-38, 0, 8};
inline constexpr Vec3 screamerNight{-8, 1, -8};
inline constexpr Vec3 screamerNightSize{5, 2, 4};
inline constexpr Vec3 screamerNightFigure{-17, 0, -2};
inline constexpr Vec3 screamerDay{0, 1, -11};
inline constexpr Vec3 screamerDaySize{6, 2, 2};
inline constexpr Vec3 screamerDayFigure{7, 0, -21};
inline constexpr Vec3 doorSmashCabin{0, 1, -4.8f};
inline constexpr Vec3 doorSmashBoat{34, 1, 27};

// The fish fright: its volume is the room inside the cabin's walls, and the fish-headed thing stands against
// the back wall between the fireplace and the bed, where the camera looks across the room at it.
inline constexpr Vec3 fishScreamer{0, 1.5f, 0};
inline constexpr Vec3 fishScreamerSize{9.4f, 3, 7.4f};
inline constexpr Vec3 fishCreature{-0.8f, 0, 3.3f};

// The crow's tutorial. The crow stands beside the walk from the door, two steps from the run start, so a player
// who walks up to it meets it on purpose; while they meet, the camera looks at a point a step nearer than the
// crow, so the crow stands above the speech box at the foot of the screen. The stick it drops falls from its
// beak and comes to rest a step down the walk. The note lies on the floorboards west of the door inside, clear
// of the door's and the seed pack's volumes, so "Interact" there does one thing.
inline constexpr Vec3 crowMeeting{1.6f, 0.3f, -10.2f};
inline constexpr Vec3 crowStick{1.18f, 0, -10};
inline constexpr Vec3 note{-2.2f, 0.03f, -2.0f};

// The presentation. The ambient sound spots stand in the wood round the clearing, each heard within its
// reach; leaves fall from the oaks nearest the walks.
inline constexpr std::array<Vec3, 5> soundSpots{Vec3{-34, 0, -10}, {36, 0, -14}, {-4, 0, 22}, {-16, 0, -32},
                                                {30, 0, 22}};
inline constexpr float soundSpotReach = 9;
inline constexpr std::array<Vec3, 4> leafTrees{Vec3{-12, 0, -2}, {-18, 0, -20}, {6, 0, -29}, {30, 0, 24}};

} // namespace lw::scene::map
