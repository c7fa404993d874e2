#pragma once

class ElementClassRegistry;

// The input, clock, timer, list, projector and media player elements.
void RegisterInputElementClasses(ElementClassRegistry &registry);
