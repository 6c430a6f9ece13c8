Sub Main
Dim SurferApp As Object
Dim Doc As Object
Dim Plotwindow As Object
Dim BaseMapFrame As Object
Dim BaseMap As Object
Dim ContourMapFrame As Object
Dim ContourMap As Object
Dim PostMapFrame As Object
Dim PostMap As Object
Dim VectorMapFrame As Object
Dim VectorMap As Object
Dim ImageMapFrame As Object
Dim ImageMap As Object
Dim MapFrame As Object
Dim Axes As Object
Dim Text As Object
Dim FontFormat As Object
Dim ColorScale As Object
Dim InFile As String
Dim OutFile As String
Dim retValue As Boolean
Set SurferApp = CreateObject("Surfer.Application")
InFile = "<work>/working.dat"
PointsFile = "<work>/Points.dat"
StreamFile = "<work>/StreamPost.dat"
OutFile = "working.grd"
OutFileX = "WorkingX.grd"
OutFileY = "WorkingY.grd"
OutFileX2 = "WorkingX2.grd"
OutFileY2 = "WorkingY2.grd"
OutFileRX = "WorkingRX.grd"
OutFileRY = "WorkingRY.grd"
OutFileZ = "WorkingZ.grd"
OutFileC = "WorkingC.grd"
SurferApp.PageUnits = srfUnitsCentimeter
SurferApp.WindowState = srfWindowStateMaximized
SurferApp.Visible = true
retValue = SurferApp.GridData(DataFile:=InFile, Algorithm:=srfKriging,ShowReport:=False, DupMethod:=srfDupMedZ,OutGrid:=OutFileC,Zcol:=3,SearchEnable:=0,SearchRad1:=0,SearchRad2:=0,xMin:=-11.8204430082023,xMax:=-8.3588573000252,yMin:=36.0658561250984,yMax:=37.0432442166984,NumCols:=100, NumRows:=35)
retValue = SurferApp.GridConvert(InGrid:=OutFileC,OutGrid:=OutFile,OutFmt:=srfGridFmtAscii)
retValue = SurferApp.GridBlank(InGrid:=OutFileC,BlankFile:="<work>/Par/World.bln",OutFmt:=srfGridFmtAscii,OutGrid:=OutFile)
retValue = SurferApp.GridCalculus(InGrid:=OutFile, Operation:=srfGCFirstDeriv,Param1:=0,OutGrid:=OutFileX, OutFmt:=srfGridFmtAscii)
retValue = SurferApp.GridCalculus(InGrid:=OutFile, Operation:=srfGCFirstDeriv,Param1:=90,OutGrid:=OutFileY, OutFmt:=srfGridFmtAscii)
retValue = SurferApp.GridFunction(Function:="z=if(abs(Y)<3,1.70141E38,0.617234571851536/sin(d2r(Y)))",xMin:=-11.8204430082023, xMax:=-8.3588573000252,xInc:=0.0349655122038094,yMin:=36.0658561250984, yMax:=37.0432442166984,yInc:=0.0287467085764699,OutGrid:=OutFileZ, OutFmt:=srfGridFmtAscii)
retValue = SurferApp.GridMath(InGridA:=OutFileX,InGridB:=OutFileZ, OutGridC:=OutFileY2,Function:="C=A*B/cos(d2r(Y))", OutFmt:=srfGridFmtAscii)
retValue = SurferApp.GridMath(InGridA:=OutFileY,InGridB:=OutFileZ, OutGridC:=OutFileX2,Function:="C=-A*B", OutFmt:=srfGridFmtAscii)
retValue = SurferApp.GridMath(InGridA:=OutFileX2,InGridB:=OutFileY2, OutGridC:=OutFile,Function:="C=sqrt(A*A+B*B)", OutFmt:=srfGridFmtAscii)
Set Doc = SurferApp.Documents.Add(srfDocPlot)
Doc.PageSetup.Orientation = srfPortrait
Doc.PageSetup.Height = 29.7
Doc.PageSetup.Width = 21
Doc.DefaultLine.Width = 0.01
Doc.ShowObjectManager = True
Set Plotwindow = Doc.Windows(1)
Plotwindow.AutoRedraw = False
Set BaseMapFrame = Doc.Shapes.AddBaseMap(ImportFileName:="<work>/Par/World.bln")
Set BaseMap = BaseMapFrame.Overlays(1)
BaseMap.Fill.Pattern = "Solid"
BaseMap.Fill.ForeColor = srfColorBlack10
BaseMap.Line.ForeColor = srfColorBlack60
BaseMap.Line.Width = 0.02
Set BaseMapFrame = Doc.Shapes.AddBaseMap(ImportFileName:="<work>/Par/Zapl.bln")
Set BaseMap = BaseMapFrame.Overlays(1)
BaseMap.Line.ForeColor = srfColorBlack10
BaseMap.Line.Width = 0
BaseMap.Line.ForeColor = srfColorBlack
Set ContourMapFrame = Doc.Shapes.AddContourMap(OutFileX2)
Set ContourMap = ContourMapFrame.Overlays(1)
ContourMap.FillContours = false
ContourMap.SmoothContours = srfConSmoothLow
ContourMap.Levels.SetLabelFrequency(FirstIndex:=1, NumberToSet:=1, NumberToSkip:=1)
ContourMap.LabelFont.Size = 8
ContourMap.LabelTolerance = 10
ContourMap.LabelEdgeDist = 0.75
Set PostMapFrame = Doc.Shapes.AddPostMap(InFile)
Set PostMap = PostMapFrame.Overlays(1)
PostMap.Symbol.Index = 12
PostMap.Symbol.Size = 0.1
PostMap.LabelFont.Size = 6
PostMap.Symbol.Color = srfColorBlack
retValue = SurferApp.WriteLevelFile(InGrid:=OutFileX2, LevelFile:="RedGreen.lvl", Diverging:=True)
ContourMap.Levels.LoadFile("RedGreen.lvl")
ContourMap.Levels.LoadFile("RedGreen.lvl")
ContourMap.ShowColorScale = True
ContourMap.FillContours = True
Set ColorScale = ContourMap.ColorScale
ColorScale.LabelFont.Size = 8
ColorScale.Left = 18.5
ColorScale.Title = "Zonal geostrophic currents (cm/s, eastward positive)"
ColorScale.TitleFont.Size = 8
Doc.Shapes.SelectAll
Set MapFrame = Doc.Selection.OverlayMaps
ContourMap.SetZOrder(Zorder:=srfZOToBack)
MapFrame.SetLimits(xMin:=-11.8204430082023,xMax:=-8.3588573000252,yMin:=36.0658561250984,yMax:=37.0432442166984)
MapFrame.xLength = 15
MapFrame.yLength = 5.27242920214312
Set Axes = MapFrame.Axes
Axes.Item(3).Title = "Latitude"
Axes.Item(3).TitleFont.Size = 10
Axes.Item(3).TitleFont.Face = "Times New Roman Cyr"
Axes.Item(1).Title = "Longitude"
Axes.Item(1).TitleFont.Size = 10
Axes.Item(1).TitleFont.Face = "Times New Roman Cyr"
Axes.Item(1).LabelFormat.Type = srfLabLongitude
Axes.Item(3).LabelFormat.Type = srfLabLatitude
Set Text = Doc.Shapes.AddText(11,14-Round(MapFrame.yLength/2)-1.5,"Zonal geostrophic currents (cm/s, eastward positive), 50-1000 db  (23-25 Sep 1993)")
Text.Font.Size = 12
Text.Font.Face = "Times New Roman Cyr"
Set FontFormat = Text.Font
FontFormat.HAlign = srfTACenter
Plotwindow.AutoRedraw = True
Plotwindow.Zoom(srfZoomFitToWindow)
Doc.Shapes.SelectAll
End Sub
