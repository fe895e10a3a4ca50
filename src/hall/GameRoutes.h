#pragma once

// Registers the hall and the first screen of each game with the SceneRouter.
void registerGameRoutes();
