// States of every actor's state machine.
#pragma once

// Numbers the states an actor can be in; CollisionDetection reports no collision when its second
// object is dead or out of fuel.
enum CharacterStates {
    kStateIdle = 0,
    kStateSpawning = 1,
    kStateInvincible = 2,
    kStateIntruded = 3,
    kStateTransporting = 4,
    kStateDead = 5,
    kStateTakingDamage = 6,
    kStateTravelling = 7,
    kStateAttacking = 8,
    kStateLevelCleared = 9,
    kStateOutOfFuel = 10,
    kStatePickedUp = 11,
};
