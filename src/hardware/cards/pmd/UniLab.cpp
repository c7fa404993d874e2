/*
 * Gives the ports their UniLab entry points through MakerBinding.
 */
#include "hardware/cards/pmd/UniLab.h"

UniLab &UniLabLibrary() { return MakerBinding<UniLab>(); }
