/*
 * Defines the one scale factor that StSize multiplies design sizes by.
 */
#include "style/size.h"

double uiScale = 1.0;
