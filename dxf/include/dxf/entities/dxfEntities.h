// Every entity class of the library.
#pragma once

#include "dxf/entities/dxfBlock.h"
#include "dxf/entities/dxfCircle.h"
#include "dxf/entities/dxfEntity.h"
#include "dxf/entities/dxfFaces.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"
#include "dxf/entities/dxfMtext.h"
#include "dxf/entities/dxfPolyline.h"
#include "dxf/entities/dxfSpline.h"
