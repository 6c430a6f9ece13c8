#!/usr/bin/env python3
"""Writes the small work directories the executor tests run: a map and a section.

The coast is World.bln of the shared data (Natural Earth 1:50m land, public domain) clipped
to 22W..3W, 33N..47N; Zapl.bln holds the first two seam blocks of the shared Zapl.bln.
Station values are synthetic (analytic fields), written in the work-file formats of the
map and section runs. Run from this folder: python3 make_fixtures.py /path/to/Par
"""
import math
import random
import sys

par = sys.argv[1] if len(sys.argv) > 1 else "/work/shared/data/Par"


def read_bln(path):
    blocks = []
    with open(path) as f:
        lines = [l.strip() for l in f if l.strip()]
    i = 0
    while i < len(lines):
        n = int(lines[i].split(",")[0])
        pts = [tuple(map(float, l.split(",")[:2])) for l in lines[i + 1:i + 1 + n]]
        blocks.append(pts)
        i += n + 1
    return blocks


def clip(poly, inside, cross):
    out = []
    for k in range(len(poly)):
        p, q = poly[k], poly[(k + 1) % len(poly)]
        if inside(p):
            out.append(p)
        if inside(p) != inside(q):
            out.append(cross(p, q))
    return out


def clip_rect(poly, x0, x1, y0, y1):
    def cx(v):
        return lambda p, q: (v, p[1] + (q[1] - p[1]) * (v - p[0]) / (q[0] - p[0]))

    def cy(v):
        return lambda p, q: (p[0] + (q[0] - p[0]) * (v - p[1]) / (q[1] - p[1]), v)

    poly = clip(poly, lambda p: p[0] >= x0, cx(x0))
    if poly: poly = clip(poly, lambda p: p[0] <= x1, cx(x1))
    if poly: poly = clip(poly, lambda p: p[1] >= y0, cy(y0))
    if poly: poly = clip(poly, lambda p: p[1] <= y1, cy(y1))
    return poly


def crlf_write(path, lines, encoding="cp1251"):
    with open(path, "wb") as f:
        f.write("".join(l + "\r\n" for l in lines).encode(encoding))


# Coast and seams.
coast = []
for block in read_bln(par + "/World.bln"):
    if block[0] == block[-1]:
        block = block[:-1]
    part = clip_rect(block, -22, -3, 33, 47)
    if len(part) >= 3:
        part.append(part[0])
        coast.append(part)
lines = []
for block in coast:
    lines.append("%d,1" % len(block))
    lines += ["%.6f,%.6f" % p for p in block]
crlf_write("Par/coast.bln", lines)
zapl = read_bln(par + "/Zapl.bln")[:2]
lines = []
for block in zapl:
    lines.append("%d,1" % len(block))
    lines += ["%.6f,%.6f" % p for p in block]
crlf_write("Par/Zapl.bln", lines)

# Rainbow colour spectrum.
crlf_write("Par/Rainbow.clr", ["ColorMap 1 1", "0 128 0 255", "20 0 0 255", "40 0 255 255", "60 0 255 0",
                               "80 255 255 0", "100 255 0 0"])


def fixed(v, w, d):
    return ("%%%d.%df" % (w, d)) % v


# Map: 60 stations off Iberia, a field with both signs.
random.seed(7)
rows = []
for k in range(60):
    x = random.uniform(-20, -5)
    y = random.uniform(35, 45)
    z = 4 * math.sin((x + 20) / 15 * math.pi) * math.cos((y - 35) / 10 * math.pi * 0.8) + 0.75
    rows.append(fixed(x, 20, 10) + fixed(y, 20, 10) + fixed(z, 20, 10) + ("St%d" % (k + 1)).rjust(20))
crlf_write("map/working.dat", rows)


def round_even(v):
    return int(round(v))  # Python rounds halves to even


def general(v):
    text = "%.15g" % v
    if "e" in text:
        m, e = text.split("e")
        text = m + "E" + str(int(e))
    return text


def level_file(low, high):
    step = (high - low) / 25
    if abs(step) >= 1:
        step = float(int(step))
    elif step == 0:
        step = 1
    else:
        k = math.floor(math.log10(step))
        step = round_even(step / 10 ** k) * 10 ** k
    high = math.ceil(high / step) * step
    low = math.floor(low / step) * step
    out = ["LVL2"]
    m = max(high, abs(low))
    h = 0
    while True:
        level = h * step + low
        if abs(level) <= 1e-12:
            level = 0
        if level > high:
            break
        flag = 1 if h % 2 == 0 or level == 0 else 0
        width = 8 if level == 0 else 4
        if level < 0:
            line = "Red Brown"
            if level <= -m / 2:
                t = abs(2 * (level + m) / m)
                r, g, b = 255, round_even(62 + 78 * t), round_even(62 + 78 * t)
            else:
                t = abs(2 * (level + m / 2) / m)
                r, g, b = 255, round_even(140 + 115 * t), round_even(140 + 95 * t)
        else:
            line = "Kentucky Green" if level > 0 else "Black"
            if level <= m / 2:
                t = 2 * level / m
                r, g, b = round_even(225 - 143 * t), round_even(255 - 10 * t), round_even(250 - 66 * t)
            else:
                t = 2 * (level - m / 2) / m
                r, g, b = round_even(82 - 51 * t), round_even(245 - 112 * t), round_even(184 - 102 * t)
        fill = '"R%d G%d B%d"' % (r, g, b)
        out.append('%s %d "%s" "Solid" %d %s %s "Solid" 2' % (general(level), flag, line, width, fill, fill))
        h += 1
    return out


values = [float(r[40:60]) for r in rows]
crlf_write("map/RedGreen.lvl", level_file(min(values), max(values)))

# The map script, as the map generator writes it for a vertical-gradient map (filled
# contours from the level file) with one background map in the area; {DIR} is the work
# directory and {START} the program directory, filled in by the tests.
c = math.cos(math.radians(40))
ny = round_even(10 * 100 / (15 * c))
ylength = 10 / (1 * c)
dims = ["SurferApp", "Doc", "Plotwindow", "BaseMapFrame", "BaseMap", "ContourMapFrame", "ContourMap",
        "PostMapFrame", "PostMap", "VectorMapFrame", "VectorMap", "ImageMapFrame", "ImageMap", "MapFrame", "Axes",
        "Text", "FontFormat", "ColorScale"]
script = ["Sub Main"] + ["Dim %s As Object" % d for d in dims] + [
    "Dim InFile As String", "Dim OutFile As String", "Dim retValue As Boolean",
    'Set SurferApp = CreateObject("Surfer.Application")',
    'InFile = "{DIR}\\working.dat"', 'PointsFile = "{DIR}\\Points.dat"', 'StreamFile = "{DIR}\\StreamPost.dat"',
    'OutFile = "working.grd"', 'OutFileX = "WorkingX.grd"', 'OutFileY = "WorkingY.grd"',
    'OutFileX2 = "WorkingX2.grd"', 'OutFileY2 = "WorkingY2.grd"', 'OutFileRX = "WorkingRX.grd"',
    'OutFileRY = "WorkingRY.grd"', 'OutFileZ = "WorkingZ.grd"', 'OutFileC = "WorkingC.grd"',
    "SurferApp.PageUnits = srfUnitsCentimeter", "SurferApp.WindowState = srfWindowStateMaximized",
    "SurferApp.Visible = true",
    "retValue = SurferApp.GridData(DataFile:=InFile, Algorithm:=srfKriging,ShowReport:=False, "
    "DupMethod:=srfDupMedZ,OutGrid:=OutFileC,Zcol:=3,SearchEnable:=0,SearchRad1:=2,SearchRad2:=2,"
    "xMin:=-20,xMax:=-5,yMin:=35,yMax:=45,NumCols:=100, NumRows:=%d)" % ny,
    "retValue = SurferApp.GridFilter(InGrid:=OutFileC, Filter:=srfFilter9PixelAvg,NumPasses:=1, OutGrid:=OutFileC)",
    "retValue = SurferApp.GridConvert(InGrid:=OutFileC,OutGrid:=OutFile,OutFmt:=srfGridFmtAscii)",
    'retValue = SurferApp.GridBlank(InGrid:=OutFile,BlankFile:="{START}\\Par\\coast.bln",'
    "OutFmt:=srfGridFmtAscii,OutGrid:=OutFile)",
    "Set Doc = SurferApp.Documents.Add(srfDocPlot)", "Doc.PageSetup.Orientation = srfPortrait",
    "Doc.PageSetup.Height = 29.7", "Doc.PageSetup.Width = 21", "Doc.DefaultLine.Width = 0.01",
    "Doc.ShowObjectManager = True", "Set Plotwindow = Doc.Windows(1)", "Plotwindow.AutoRedraw = False",
    'Set BaseMapFrame = Doc.Shapes.AddBaseMap(ImportFileName:="{START}\\Par\\coast.bln")',
    "Set BaseMap = BaseMapFrame.Overlays(1)", 'BaseMap.Fill.Pattern = "Solid"',
    "BaseMap.Fill.ForeColor = srfColorBlack10", "BaseMap.Line.Width = 0",
    'Set BaseMapFrame = Doc.Shapes.AddBaseMap(ImportFileName:="{START}\\Par\\Zapl.bln")',
    "Set BaseMap = BaseMapFrame.Overlays(1)", "BaseMap.Line.ForeColor = srfColorBlack10", "BaseMap.Line.Width = 0",
    "Set ContourMapFrame = Doc.Shapes.AddContourMap(OutFile)", "Set ContourMap = ContourMapFrame.Overlays(1)",
    "ContourMap.FillContours = false", "ContourMap.SmoothContours = srfConSmoothLow",
    "ContourMap.Levels.SetLabelFrequency(FirstIndex:=1, NumberToSet:=1, NumberToSkip:=1)",
    "ContourMap.LabelFont.Size = 8", "ContourMap.LabelTolerance = 10", "ContourMap.LabelEdgeDist = 0.75",
    "Set PostMapFrame = Doc.Shapes.AddPostMap(InFile)", "Set PostMap = PostMapFrame.Overlays(1)",
    "PostMap.Symbol.Index = 12", "PostMap.Symbol.Size = 0.1", "PostMap.LabelFont.Size = 6",
    "PostMap.Symbol.Color = srfColorBlack",
    'ContourMap.Levels.LoadFile("RedGreen.lvl")', "ContourMap.ShowColorScale = True",
    "ContourMap.FillContours = True", "Set ColorScale = ContourMap.ColorScale", "ColorScale.LabelFont.Size = 8",
    "ColorScale.Left = 18.5", "Doc.Shapes.SelectAll", "Set MapFrame = Doc.Selection.OverlayMaps",
    "ContourMap.SetZOrder(Zorder:=srfZOToBack)",
    "MapFrame.SetLimits(xMin:=-20,xMax:=-5,yMin:=35,yMax:=45)", "MapFrame.xLength = 15",
    "MapFrame.yLength = %s" % general(ylength), "Set Axes = MapFrame.Axes",
    'Axes.Item(3).Title = "Широта"', "Axes.Item(3).TitleFont.Size = 10",
    'Axes.Item(3).TitleFont.Face = "Times New Roman Cyr"', 'Axes.Item(1).Title = "Долгота"',
    "Axes.Item(1).TitleFont.Size = 10", 'Axes.Item(1).TitleFont.Face = "Times New Roman Cyr"',
    'Set Text = Doc.Shapes.AddText(11,14-Round(MapFrame.yLength/2)-1.5,"Вертикальный градиент температуры '
    '(°C/м) на 10 м (01.06.1993-30.06.1993)")',
    "Text.Font.Size = 12", 'Text.Font.Face = "Times New Roman Cyr"', "Set FontFormat = Text.Font",
    "FontFormat.HAlign = srfTACenter", "Plotwindow.AutoRedraw = True", "Plotwindow.Zoom(srfZoomFitToWindow)",
    "Doc.Shapes.SelectAll", "End Sub"]
crlf_write("map/zarnik5.bas", script)


def sci(v):
    mantissa, exponent = ("%.14E" % v).split("E")
    sign = "-" if v < 0 else " "
    mantissa = mantissa.lstrip("-")
    e = int(exponent)
    return sign + mantissa + "E" + ("-" if e < 0 else "+") + "%04d" % abs(e)


def outline(points, bottom, deeper):
    n = len(points)
    pts = [points[0]]
    pick = min if deeper else max
    for i in range(1, n - 1):
        x, y = points[i]
        if x == points[i - 1][0]:
            pts.append((x, pick(y, points[i - 1][1])))
        elif x == points[i + 1][0]:
            pts.append((x, pick(y, points[i + 1][1])))
        else:
            pts.append((x, y))
    pts += [points[-1], (points[-1][0], -bottom), (points[0][0], -bottom), points[0]]
    return ["%d 0" % (n + 3)] + [sci(x) + " " + sci(y) for x, y in pts]


# Section along 36 N from 20 W to 10 W, layer 0-500 m; the two eastern stations end at
# 300 m over a 320 m sea floor, the first data of some stations lie below the surface.
stations = [-20 + k for k in range(11)]
depths = [0, 10, 20, 30, 50, 75, 100, 150, 200, 250, 300, 400, 500]
prim, work, first, last, bottom, names = [], [], [], [], [], []
for k, x in enumerate(stations):
    top = 10 if k in (3, 4) else 0
    deepest = 300 if k >= 9 else 500
    levels = [d for d in depths if top <= d <= deepest]
    for d in levels:
        t = 8 + 14 * math.exp(-d / 180) + 0.3 * (x + 15) + 0.8 * math.sin(k)
        prim.append(fixed(x, 20, 5) + fixed(-d, 20, 5) + fixed(t, 20, 10))
    for d in range(top, deepest + 1, 10):
        t = 8 + 14 * math.exp(-d / 180) + 0.3 * (x + 15) + 0.8 * math.sin(k)
        work.append(fixed(x, 20, 5) + fixed(-d, 20, 5) + fixed(t, 20, 10))
    first.append((x, -top))
    last.append((x, -deepest))
    bottom.append((x, -320 if k >= 9 else -800))
    names += [general(x), str(41 + k)]
crlf_write("section/WorkingP.dat", prim)
crlf_write("section/working.dat", work)
crlf_write("section/FirstZ.bln", outline(first, 0, False))
crlf_write("section/LastZ.bln", outline(last, 500, True))
crlf_write("section/Bottom.bln", outline(bottom, 500, True))
crlf_write("section/SectN.txt", names)

sdims = ["SurferApp", "Doc", "Plotwindow", "BaseMapFrame1", "BaseMap1", "BaseMapFrame2", "BaseMap2", "BaseMapFrame3",
         "BaseMap3", "ContourMapFrame", "ContourMap", "PostMapFrame", "PostMap", "PostNFrame", "PostN",
         "ImageMapFrame", "ImageMap", "MapFrame", "Axes", "Text", "FontFormat", "ColorScale"]
section = ["Sub Main"] + ["Dim %s As Object" % d for d in sdims] + [
    "Dim InFile As String", "Dim OutFile As String", "Dim retValue As Boolean", "Dim VarioComponent As Object",
    'Set SurferApp = CreateObject("Surfer.Application")',
    'InFile = "{DIR}\\working.dat"', 'InFilePrim = "{DIR}\\WorkingP.dat"', 'OutFile = "Working"',
    'OutFileX = "WorkingX"', 'OutFileY = "WorkingY"', 'OutFileX2 = "WorkingX2"', 'OutFileY2 = "WorkingY2"',
    'OutFileZ = "WorkingZ"',
    "SurferApp.PageUnits = srfUnitsCentimeter", "SurferApp.WindowState = srfWindowStateMaximized",
    "SurferApp.Visible = true",
    "Set VarioComponent = SurferApp.NewVarioComponent(srfVarLinear,AnisotropyRatio:=0.02)",
    "retValue = SurferApp.GridData(DataFile:=InFile, Algorithm:=srfKriging,ShowReport:=False, "
    "DupMethod:=srfDupMedZ,OutFmt:=srfGridFmtAscii,OutGrid:=OutFile,xMin:=-20,xMax:=-10,yMin:=-500,yMax:=0,"
    "NumCols:=11, NumRows:=51,KrigVariogram:=VarioComponent)",
    "retValue = SurferApp.GridFilter(InGrid:=OutFile, Filter:=srfFilter9PixelAvg,NumPasses:=1, "
    "OutFmt:=srfGridFmtAscii,OutGrid:=OutFile)",
    "Set Doc = SurferApp.Documents.Add(srfDocPlot)", "Doc.PageSetup.Orientation = srfPortrait",
    "Doc.PageSetup.Height = 29.7", "Doc.PageSetup.Width = 21", "Doc.DefaultLine.Width = 0.01",
    "Doc.ShowObjectManager = True", "Set Plotwindow = Doc.Windows(1)", "Plotwindow.AutoRedraw = False",
    "Set ContourMapFrame = Doc.Shapes.AddContourMap(OutFile)", "Set ContourMap = ContourMapFrame.Overlays(1)",
    "ContourMap.FillContours = false", "ContourMap.SmoothContours = srfConSmoothLow",
    "ContourMap.Levels.SetLabelFrequency(FirstIndex:=1, NumberToSet:=1, NumberToSkip:=1)",
    "ContourMap.LabelFont.Size = 8", "ContourMap.LabelTolerance = 10", "ContourMap.LabelEdgeDist = 0.75",
    "Set ImageMapFrame = Doc.Shapes.AddImageMap(OutFile)", "Set ImageMap = ImageMapFrame.Overlays(1)",
    'ImageMap.ColorMap.LoadFile("{START}\\Par\\Rainbow.clr")', "ImageMap.MissingDataColor = srfColorWhite",
    "ImageMap.InterpolatePixels = True", "ImageMap.ShowColorScale = True", "Set ColorScale = ImageMap.ColorScale",
    "ColorScale.LabelFont.Size = 8", "ColorScale.Left = 18.5",
    'Set BaseMapFrame1 = Doc.Shapes.AddBaseMap(ImportFileName:="{DIR}\\FirstZ.bln")',
    "Set BaseMap1 = BaseMapFrame1.Overlays(1)", 'BaseMap1.Fill.Pattern = "Solid"',
    "BaseMap1.Line.ForeColor = srfColorWhite", "BaseMap1.Fill.ForeColor = srfColorWhite",
    'Set BaseMapFrame2 = Doc.Shapes.AddBaseMap(ImportFileName:="{DIR}\\LastZ.bln")',
    "Set BaseMap2 = BaseMapFrame2.Overlays(1)", 'BaseMap2.Fill.Pattern = "Solid"',
    "BaseMap2.Line.ForeColor = srfColorWhite", "BaseMap2.Fill.ForeColor = srfColorWhite",
    'Set BaseMapFrame3 = Doc.Shapes.AddBaseMap(ImportFileName:="{DIR}\\Bottom.bln")',
    "Set BaseMap3 = BaseMapFrame3.Overlays(1)", 'BaseMap3.Fill.Pattern = "Solid"',
    "BaseMap3.Line.ForeColor = srfColorBlack", "BaseMap3.Fill.ForeColor = srfColorBlack30",
    "Set PostMapFrame = Doc.Shapes.AddPostMap(InFilePrim)", "Set PostMap = PostMapFrame.Overlays(1)",
    "PostMap.Symbol.Index = 12", "PostMap.LabelFont.Size = 6", "PostMap.Symbol.Size = 0.05",
    "Doc.Shapes.SelectAll", "Set MapFrame = Doc.Selection.OverlayMaps",
    "MapFrame.SetLimits(xMin:=-20.1,xMax:=-9.9,yMin:=-500,yMax:=0)", "MapFrame.xMapPerPU = 0.68",
    "MapFrame.yMapPerPU = 50", "Set Axes = MapFrame.Axes", 'Axes.Item(3).Title = "Depth,m"',
    "Axes.Item(3).LabelFormat.AbsoluteValue = True", "Axes.Item(3).TitleFont.Size = 10",
    'Axes.Item(3).TitleFont.Face = "Times New Roman Cyr"', 'Axes.Item(1).Title = "Longitude"',
    "Axes.Item(1).TitleFont.Size = 10", 'Axes.Item(1).TitleFont.Face = "Times New Roman Cyr"',
    "Axes.Item(2).MajorTickType = srfTickNone", "Axes.Item(2).TitleFont.Size = 10",
    'Axes.Item(2).TitleFont.Face = "Times New Roman Cyr"', "Axes.Item(2).TitleOffSet2 = 0.4",
    'Axes.Item(2).Title = "Stations"', "Axes.Item(1).SetZOrder(Zorder:=srfZOToFront)",
    "Axes.Item(2).SetZOrder(Zorder:=srfZOToFront)",
    'Set Text = Doc.Shapes.AddText(11,14-Round(MapFrame.yLength/2)-1.5,"Temperature (°C). Vertical section '
    '  36.000 N (10.06.1993-20.06.1993)")',
    "Text.Font.Size = 12", 'Text.Font.Face = "Times New Roman Cyr"', "Set FontFormat = Text.Font",
    "FontFormat.HAlign = srfTACenter"]
W = 10 * 1.02
for k, x in enumerate(stations):
    p = (x - stations[0]) / W * 15 + 3.2
    section += ['Set Text = Doc.Shapes.AddText(%s,15+Round(MapFrame.yLength/2)+0.25,"%d")' % (general(p), 41 + k),
                "Text.Font.Size = 8", 'Text.Font.Face = "Times New Roman Cyr"', "Set FontFormat = Text.Font",
                "FontFormat.HAlign = srfTACenter"]
section += ["Axes.Item(1).SetZOrder(Zorder:=srfZOToFront)", "Axes.Item(2).SetZOrder(Zorder:=srfZOToFront)",
            "Plotwindow.AutoRedraw = True", "Plotwindow.Zoom(srfZoomFitToWindow)", "Doc.Shapes.SelectAll", "End Sub"]
crlf_write("section/zarnik5.bas", section)

# A geostrophic current map (dynamic height gridded, differentiated and turned into the
# velocity components), drawn as vectors over a colour image of the speed.
crlf_write("Par/DynVel.clr", ["ColorMap 1 1", "0 255 255 255", "30 170 220 255", "60 90 160 255", "100 0 40 160"])
crlf_write("Par/DynVelArr.clr", ["ColorMap 1 1", "0 0 0 0", "50 120 0 120", "100 220 0 0"])
random.seed(11)
rows = []
for k in range(80):
    x = random.uniform(-20, -5)
    y = random.uniform(35, 45)
    z = 100 + 10 * math.exp(-((x + 13) ** 2 / 8 + (y - 40) ** 2 / 4))
    rows.append(fixed(x, 20, 10) + fixed(y, 20, 10) + fixed(z, 20, 10) + ("St%d" % (k + 1)).rjust(20))
crlf_write("geostrophic/working.dat", rows)
head = script[:script.index("retValue = SurferApp.GridFilter(InGrid:=OutFileC, Filter:=srfFilter9PixelAvg,NumPasses:=1, "
                            "OutGrid:=OutFileC)")]
geo = head + [
    "retValue = SurferApp.GridConvert(InGrid:=OutFileC,OutGrid:=OutFile,OutFmt:=srfGridFmtAscii)",
    'retValue = SurferApp.GridBlank(InGrid:=OutFile,BlankFile:="{START}\\Par\\coast.bln",'
    "OutFmt:=srfGridFmtAscii,OutGrid:=OutFile)",
    "retValue = SurferApp.GridCalculus(InGrid:=OutFile, Operation:=srfGCFirstDeriv,Param1:=0,OutGrid:=OutFileX, "
    "OutFmt:=srfGridFmtAscii)",
    "retValue = SurferApp.GridCalculus(InGrid:=OutFile, Operation:=srfGCFirstDeriv,Param1:=90,OutGrid:=OutFileY, "
    "OutFmt:=srfGridFmtAscii)",
    'retValue = SurferApp.GridFunction(Function:="z=if(abs(Y)<3,1.70141E38,0.617234571851536/sin(d2r(Y)))",xMin:=-20, xMax:=-5,'
    "xInc:=%s,yMin:=35, yMax:=45,yInc:=%s,OutGrid:=OutFileZ, OutFmt:=srfGridFmtAscii)"
    % (general(15 / 99), general(10 / (ny - 1))),
    'retValue = SurferApp.GridMath(InGridA:=OutFileX,InGridB:=OutFileZ, OutGridC:=OutFileY2,Function:="C=A*B/%s", '
    "OutFmt:=srfGridFmtAscii)" % general(c),
    'retValue = SurferApp.GridMath(InGridA:=OutFileY,InGridB:=OutFileZ, OutGridC:=OutFileX2,Function:="C=-A*B", '
    "OutFmt:=srfGridFmtAscii)",
    'retValue = SurferApp.GridMath(InGridA:=OutFileX2,InGridB:=OutFileY2, OutGridC:=OutFile,'
    'Function:="C=sqrt(A*A+B*B)", OutFmt:=srfGridFmtAscii)']
plot_start = script.index("Set Doc = SurferApp.Documents.Add(srfDocPlot)")
post_start = script.index("Set PostMapFrame = Doc.Shapes.AddPostMap(InFile)")
geo += script[plot_start:post_start] + [
    "Set PostMapFrame = Doc.Shapes.AddPostMap(InFile)", "Set PostMap = PostMapFrame.Overlays(1)",
    "PostMap.Symbol.Index = 12", "PostMap.Symbol.Size = 0.1", "PostMap.LabelFont.Size = 6",
    "PostMap.Symbol.Color = srfColorRed",
    "Set VectorMapFrame = Doc.Shapes.AddVectorMap(GridFileName1:=OutFileX2,GridFileName2:=OutFileY2)",
    "Set VectorMap = VectorMapFrame.Overlays(1)", "VectorMap.Xfrequency = 2", "VectorMap.Yfrequency = 2",
    "VectorMap.ColorScaleMethod = srfVecGrid", "VectorMap.ColorGridFile = OutFile",
    "VectorMap.SymbolLine.Width = 0.02", "VectorMap.SetScaling(srfVSShaftLength,0.1,0.6)",
    "VectorMap.SetScaling(srfVSHeadLength,0.05,0.05)", "VectorMap.SetScaling(srfVSSymWidth,0.05,0.1)",
    'VectorMap.ColorMap.LoadFile("{START}\\Par\\DynVelArr.clr")',
    "Set ImageMapFrame = Doc.Shapes.AddImageMap(OutFile)", "Set ImageMap = ImageMapFrame.Overlays(1)",
    "ImageMap.MissingDataColor = srfColorWhite", "ImageMap.InterpolatePixels = True",
    "ImageMap.ShowColorScale = True", "Set ColorScale = ImageMap.ColorScale", "ColorScale.LabelFont.Size = 8",
    "ColorScale.Left = 18.5", 'ImageMap.ColorMap.LoadFile("{START}\\Par\\DynVel.clr")',
    "Doc.Shapes.SelectAll", "Set MapFrame = Doc.Selection.OverlayMaps", "ContourMap.Visible = false"]
geo += script[script.index("MapFrame.SetLimits(xMin:=-20,xMax:=-5,yMin:=35,yMax:=45)"):]
geo = [l.replace("Вертикальный градиент температуры (°C/м) на 10 м", "Геострофическая скорость (см/с), 0-1000 дб")
       for l in geo]
crlf_write("geostrophic/zarnik5.bas", geo)
