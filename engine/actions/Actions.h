// Every concrete action, one include for callers.
#pragma once

#include "actions/Animate.h"
#include "actions/Blink.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseActions.h"
#include "actions/FadeActions.h"
#include "actions/InstantActions.h"
#include "actions/MoveActions.h"
#include "actions/Repeat.h"
#include "actions/RotateActions.h"
#include "actions/ScaleActions.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
