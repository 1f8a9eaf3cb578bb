#pragma once
// The lesson page controllers and intro clips of the primer, from one table each.

#include <vector>

#include "app/timeline/lesson/LessonController.h"
#include "engine/library/ClassRegistry.h"

namespace lumivara {

/// Every controller class, one record each.
const std::vector<ControllerRecord>& controllerRecords();
const ControllerRecord* findControllerRecord(const std::string& className);

/// Registers every controller and intro clip class with what it needs of its symbol.
void registerLessonClasses(engine::ClassRegistry& registry);

}  // namespace lumivara
