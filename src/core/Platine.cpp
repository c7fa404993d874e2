#include "core/Platine.h"

TPlatine::TPlatine(QObject *parent) : QObject(parent) {}
TPlatine::~TPlatine() = default;

void TPlatine::RedrawObject(TBauteil *object)
{
    emit RedrawObjectRequested(object);
}
