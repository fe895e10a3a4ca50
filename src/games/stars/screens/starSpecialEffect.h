#pragma once
#include "games/stars/Star.h"
#include "platform/Geometry.h"
#include "platform/Node.h"

// The burst tint of a star colour (alpha 1); white for a colour outside 0-4.
gh::Color4F getColor4F(int color);

// An explosion of COUNT particles in the star's tint, added to PARENT at drawing order 2 at POSITION.
void starSpecialEffect(const gh::Star& star, gh::Vec2 position, gh::Node* parent, int count);

// One pair of tears falling from the crying face of a defeat screen, added to PARENT.
void createTear(gh::Node* parent);
